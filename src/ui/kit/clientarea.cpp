/*
 * Centres a widget of fixed size in its parent, moving it again at each resize.
 */
#include "ui/kit/clientarea.h"

#include <algorithm>

namespace uz {

ClientArea::ClientArea(QSize clientSize, QWidget *parent)
    : QWidget(parent)
    , m_client(new QWidget(this))
{
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setFixedSize(clientSize);
}

void ClientArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Never negative: in too small an area the right and bottom are cut off, not the origin.
    m_client->move(std::max(0, (width() - m_client->width()) / 2),
                   std::max(0, (height() - m_client->height()) / 2));
}

} // namespace uz
