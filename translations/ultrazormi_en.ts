<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>uz::LetterGrid</name>
    <message>
        <source>Exemple de lettre bien placée : case rouge</source>
        <translation>Sample of a well-positioned letter: red cell</translation>
    </message>
    <message>
        <source>Exemple de lettre mal placée : case bleu clair</source>
        <translation>Sample of a poorly-positioned letter: aqua cell</translation>
    </message>
    <message>
        <source>Première proposition :</source>
        <translation>First suggestion : </translation>
    </message>
    <message>
        <source>Deuxième proposition :</source>
        <translation>Second suggestion : </translation>
    </message>
    <message>
        <source>Troisième proposition :</source>
        <translation>Third suggestion : </translation>
    </message>
    <message>
        <source>Quatrième proposition :</source>
        <translation>Fourth suggestion : </translation>
    </message>
    <message>
        <source>Cinquième proposition :</source>
        <translation>Fifth suggestion : </translation>
    </message>
    <message>
        <source>Sixième proposition :</source>
        <translation>Sixth suggestion : </translation>
    </message>
    <message>
        <source>Lettre bien placée</source>
        <translation>Letter well-positioned</translation>
    </message>
    <message>
        <source>Lettre mal placée</source>
        <translation>Letter poorly-positioned</translation>
    </message>
    <message>
        <source>Ligne %1, position %2 : </source>
        <translation>Row %1, position %2: </translation>
    </message>
    <message>
        <source>vide</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>bien placée</source>
        <translation>well-positioned</translation>
    </message>
    <message>
        <source>mal placée</source>
        <translation>poorly-positioned</translation>
    </message>
    <message>
        <source>absente</source>
        <translation>absent</translation>
    </message>
    <message>
        <source>lettre donnée</source>
        <translation>given letter</translation>
    </message>
    <message>
        <source>perdue, temps dépassé</source>
        <translation>lost, time is up</translation>
    </message>
    <message>
        <source>refusée</source>
        <translation>refused</translation>
    </message>
</context>
<context>
    <name>uz::PlayReport</name>
    <message>
        <source>Nouveau mot, première lettre %1</source>
        <translation>New word, first letter %1</translation>
    </message>
</context>
<context>
    <name>uz::HelpWindow</name>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Sujets de l&apos;aide</source>
        <translation>Help topics</translation>
    </message>
</context>
<context>
    <name>uz::LetterSummaryView</name>
    <message>
        <source>%1 : pas encore proposée</source>
        <translation>%1: not tried yet</translation>
    </message>
    <message>
        <source>%1 : bien placée</source>
        <translation>%1: in place</translation>
    </message>
    <message>
        <source>%1 : mal placée</source>
        <translation>%1: misplaced</translation>
    </message>
    <message>
        <source>%1 : absente du mot</source>
        <translation>%1: not in the word</translation>
    </message>
    <message>
        <source>Résumé des lettres</source>
        <translation>Letter summary</translation>
    </message>
</context>
<context>
    <name>uz::QtMessages</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>&amp;Oui</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Non</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Rien n&apos;a été perdu. Libérez la cause (un autre programme qui écrit, un disque plein, un fichier en lecture seule), puis choisissez Réessayer ; Annuler abandonne l&apos;écriture.</source>
        <translation>Nothing has been lost. Remove the cause (another program writing, a full disk, a read-only file), then choose Retry; Cancel gives the writing up.</translation>
    </message>
    <message>
        <source>&amp;Réessayer</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>uz::ScoreTableForm</name>
    <message>
        <source>Table des scores</source>
        <translation>High scores</translation>
    </message>
    <message>
        <source>Les meilleurs joueurs à l&apos;entrainement</source>
        <translation>BEST PLAYERS AT TRAINING</translation>
    </message>
    <message>
        <source>Les meilleurs joueurs en partie</source>
        <translation>BEST PLAYERS AT GAME</translation>
    </message>
    <message>
        <source>Coupe des meilleurs joueurs</source>
        <translation>Trophy of the best players</translation>
    </message>
</context>
<context>
    <name>uz::StatisticsChart</name>
    <message>
        <source>1re</source>
        <translation>1st</translation>
    </message>
    <message>
        <source>2e</source>
        <translation>2nd</translation>
    </message>
    <message>
        <source>3e</source>
        <translation>3rd</translation>
    </message>
    <message>
        <source>4e</source>
        <translation>4th</translation>
    </message>
    <message>
        <source>5e</source>
        <translation>5th</translation>
    </message>
    <message>
        <source>6e</source>
        <translation>6th</translation>
    </message>
    <message>
        <source>Perdus</source>
        <translation>Lost</translation>
    </message>
    <message>
        <source>%1 : aucun mot joué</source>
        <translation>%1: no word played</translation>
    </message>
    <message>
        <source>%1 : trouvés en 1re proposition %2, en 2e %3, en 3e %4, en 4e %5, en 5e %6, en 6e %7 ; perdus %8</source>
        <translation>%1: found at the 1st proposal %2, at the 2nd %3, at the 3rd %4, at the 4th %5, at the 5th %6, at the 6th %7; lost %8</translation>
    </message>
    <message>
        <source>Aucun mot joué</source>
        <translation>No word played</translation>
    </message>
</context>
<context>
    <name>uz::SecondsBar</name>
    <message>
        <source>1 seconde restante</source>
        <translation>1 second left</translation>
    </message>
    <message>
        <source>%1 secondes restantes</source>
        <translation>%1 seconds left</translation>
    </message>
</context>
<context>
    <name>uz::ShellController</name>
    <message>
        <source>Entraînement terminé : %1 points, %2 mots trouvés sur %3</source>
        <translation>Training over: %1 points, %2 words found out of %3</translation>
    </message>
    <message>
        <source>Partie terminée. %1 : %2 points, %3 : %4 points. Le gagnant est %5</source>
        <translation>Game over. %1: %2 points, %3: %4 points. The winner is %5</translation>
    </message>
</context>
<context>
    <name>uz::MainWindow</name>
    <message>
        <source>&amp;Entrainement (1 joueur)</source>
        <translation>&amp;Training (1 player)</translation>
    </message>
    <message>
        <source>&amp;Fin entrainement</source>
        <translation>End t&amp;raining</translation>
    </message>
    <message>
        <source>Nouvelle &amp;partie (2 joueurs)</source>
        <translation>New &amp;game (2 players)</translation>
    </message>
    <message>
        <source>F&amp;in de la partie</source>
        <translation>E&amp;nd game</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>&amp;5 lettres</source>
        <translation>&amp;5 letters</translation>
    </message>
    <message>
        <source>&amp;6 lettres</source>
        <translation>&amp;6 letters</translation>
    </message>
    <message>
        <source>&amp;7 lettres</source>
        <translation>&amp;7 letters</translation>
    </message>
    <message>
        <source>&amp;Entrainement</source>
        <translation>&amp;Training</translation>
    </message>
    <message>
        <source>&amp;Partie</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;Aide</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>%1, longueur des mots : un choix parmi trois</source>
        <translation>%1, word length: one choice of three</translation>
    </message>
    <message>
        <source>%1, case à cocher</source>
        <translation>%1, check box</translation>
    </message>
    <message>
        <source>&amp;Résumé des lettres</source>
        <translation>&amp;Letter summary</translation>
    </message>
    <message>
        <source>Marques en &amp;formes</source>
        <translation>Marks with &amp;shapes</translation>
    </message>
    <message>
        <source>&amp;Tenir les statistiques</source>
        <translation>&amp;Keep statistics</translation>
    </message>
    <message>
        <source>Mode &amp;difficile</source>
        <translation>&amp;Hard mode</translation>
    </message>
    <message>
        <source>&amp;Statistiques</source>
        <translation>&amp;Statistics</translation>
    </message>
</context>
<context>
    <name>uz::LookUpWindow</name>
    <message>
        <source>Recherche dans le dictionnaire</source>
        <translation>Looking the word up in the dictionary</translation>
    </message>
</context>
<context>
    <name>uz::WordInsertionWindow</name>
    <message>
        <source>Ajout du mot au dictionnaire</source>
        <translation>Adding the word to the dictionary</translation>
    </message>
</context>
<context>
    <name>uz::TitleWindow</name>
    <message>
        <source>ULTRAZORMI, le jeu des mots cachés, par l&apos;atelier Zormi</source>
        <translation>ULTRAZORMI, the hidden word game, by the Zormi workshop</translation>
    </message>
    <message>
        <source>À propos d&apos;ULTRAZORMI</source>
        <extracomment>The title window has no caption in French: only a translation gives it one.</extracomment>
        <translation>About ULTRAZORMI</translation>
    </message>
    <message>
        <source>ULTRAZORMI, image du titre</source>
        <translation>ULTRAZORMI, title picture</translation>
    </message>
</context>
<context>
    <name>uz::TrainingBoard</name>
    <message>
        <source>Entraînement à ULTRAZORMI</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>Temps écoulé :</source>
        <translation>Time : </translation>
    </message>
    <message>
        <source>Nombre de points :</source>
        <translation>Points : </translation>
    </message>
    <message>
        <source>Mot proposé :</source>
        <translation>Word suggested : </translation>
    </message>
    <message>
        <source>Nombre de mots trouvés :</source>
        <translation>Number of words found : </translation>
    </message>
    <message>
        <source>Secondes de la proposition</source>
        <translation>Seconds of the suggestion</translation>
    </message>
</context>
<context>
    <name>uz::PlayerNameDialog</name>
    <message>
        <source>Entrez votre nom :</source>
        <translation>Enter your name :</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>uz::DuelNamesDialog</name>
    <message>
        <source>Joueur 1, entrez votre nom :</source>
        <translation>Enter your name, player 1 :</translation>
    </message>
    <message>
        <source>Joueur 2, entrez votre nom :</source>
        <translation>Enter your name, player 2 :</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>uz::DuelBoard</name>
    <message>
        <source>Face à face ULTRAZORMI</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Mot proposé :</source>
        <translation>Word suggested : </translation>
    </message>
    <message>
        <source>Nombre de points :</source>
        <translation>Points : </translation>
    </message>
    <message>
        <source>Nombre de mots :</source>
        <translation>Number of words : </translation>
    </message>
    <message>
        <source>Secondes de la proposition, joueur %1</source>
        <translation>Seconds of the suggestion, player %1</translation>
    </message>
    <message>
        <source>Joueur %1</source>
        <translation>Player %1</translation>
    </message>
    <message>
        <source>%1 : %2 points</source>
        <translation>%1: %2 points</translation>
    </message>
</context>
<context>
    <name>uz::StatisticsWindow</name>
    <message>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Les statistiques des joueurs</source>
        <translation>PLAYERS&apos; STATISTICS</translation>
    </message>
    <message>
        <source>&amp;Joueur :</source>
        <translation>&amp;Player:</translation>
    </message>
    <message>
        <source>Joueur</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Entraînement</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>Partie</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Entraînements ou parties</source>
        <translation>Runs or games</translation>
    </message>
    <message>
        <source>Mots trouvés / joués</source>
        <translation>Words found / played</translation>
    </message>
    <message>
        <source>Trouvés en 1re proposition</source>
        <translation>Found at the 1st proposal</translation>
    </message>
    <message>
        <source>Trouvés en 2e proposition</source>
        <translation>Found at the 2nd proposal</translation>
    </message>
    <message>
        <source>Trouvés en 3e proposition</source>
        <translation>Found at the 3rd proposal</translation>
    </message>
    <message>
        <source>Trouvés en 4e proposition</source>
        <translation>Found at the 4th proposal</translation>
    </message>
    <message>
        <source>Trouvés en 5e proposition</source>
        <translation>Found at the 5th proposal</translation>
    </message>
    <message>
        <source>Trouvés en 6e proposition</source>
        <translation>Found at the 6th proposal</translation>
    </message>
    <message>
        <source>Points en moyenne</source>
        <translation>Average points</translation>
    </message>
    <message>
        <source>Meilleur résultat</source>
        <translation>Best result</translation>
    </message>
    <message>
        <source>Victoires / défaites / nuls</source>
        <translation>Wins / losses / draws</translation>
    </message>
    <message>
        <source>Dont en mode difficile</source>
        <translation>Of which in hard mode</translation>
    </message>
    <message>
        <source>Trouvés / joués en difficile</source>
        <translation>Found / played in hard mode</translation>
    </message>
    <message>
        <source>Statistiques : aucun joueur</source>
        <translation>Statistics: no player</translation>
    </message>
    <message>
        <source>Statistiques de %1</source>
        <translation>Statistics of %1</translation>
    </message>
    <message>
        <source>&amp;Répartition</source>
        <translation>&amp;Distribution</translation>
    </message>
    <message>
        <source>Les mots trouvés à chaque proposition et les mots perdus, en barres</source>
        <translation>The words found at each proposal and the words lost, as bars</translation>
    </message>
    <message>
        <source>Aucune statistique : le fichier des statistiques n&apos;a pas pu être lu (voir le message).</source>
        <translation>No statistics: the statistics file could not be read (see the message).</translation>
    </message>
    <message>
        <source>Aucune statistique : elles ne sont tenues que lorsque l&apos;option « Tenir les statistiques » du menu OPTIONS est cochée.</source>
        <translation>No statistics: they are kept only while the option &quot;Keep statistics&quot; of the OPTIONS menu is checked.</translation>
    </message>
    <message>
        <source>Aucun joueur n&apos;a encore de statistiques dans cette langue : chaque entraînement ou partie joué jusqu&apos;au bout y sera compté.</source>
        <translation>No player has statistics in this language yet: every training run or duel played to its end will count here.</translation>
    </message>
</context>
<context>
    <name>uz::playtext</name>
    <message>
        <source>Ce mot n est pas valide</source>
        <translation>This word is not valid</translation>
    </message>
    <message>
        <source>Ce mot est trop court</source>
        <translation>This word is too short</translation>
    </message>
    <message>
        <source>Je ne connais pas ce mot.Voulez-vous l&quot;enregistrer dans le dictionnaire ?</source>
        <translation>I don t know this word.Do you want to register it in the dictionary ?</translation>
    </message>
    <message>
        <source>Bravo ! Vous avez trouvé.</source>
        <translation>Congratulations ! You find the word.</translation>
    </message>
    <message>
        <source>Le mot à trouver était </source>
        <translation>The word was </translation>
    </message>
    <message>
        <source>Le mot à trouver était </source>
        <comment>the duel&apos;s reveal in player 1&apos;s handler</comment>
        <translation>Tha word was </translation>
    </message>
    <message>
        <source>FIN DE LA PARTIE ! Le mot à trouver était </source>
        <translation>GAME OVER ! The word was </translation>
    </message>
    <message>
        <source>Mode difficile : il faut %1 en position %2</source>
        <translation>Hard mode: %1 must be in position %2</translation>
    </message>
    <message>
        <source>Mode difficile : il faut %2 fois la lettre %1</source>
        <translation>Hard mode: the word must contain %1 %2 times</translation>
    </message>
    <message>
        <source>Mode difficile : il faut la lettre %1</source>
        <translation>Hard mode: the word must contain %1</translation>
    </message>
</context>
<context>
    <name>uz::scoretext</name>
    <message>
        <source>    Place  </source>
        <translation>    Place  </translation>
    </message>
    <message>
        <source> Nb lettres </source>
        <translation> Nb letters </translation>
    </message>
    <message>
        <source>    Joueur  </source>
        <translation>    Player  </translation>
    </message>
    <message>
        <source>    Scores  </source>
        <translation>    Points  </translation>
    </message>
    <message>
        <source>   Nb mots </source>
        <translation> Nb words </translation>
    </message>
</context>
<context>
    <name>uz::Game</name>
    <message>
        <source>ULTRAZORMI ne peut pas démarrer : son dossier de jeu n&apos;a pas pu être préparé.</source>
        <translation>ULTRAZORMI cannot start: its game directory could not be prepared.</translation>
    </message>
</context>
<context>
    <name>uz::RememberedOptions</name>
    <message>
        <source>Les options ne seront pas retenues : %1</source>
        <translation>The options will not be remembered: %1</translation>
    </message>
</context>
</TS>
