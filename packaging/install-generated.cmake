# Install step of uz_install_generated(): copies UZ_SOURCE to UZ_WORK,
# filling in its @VARIABLES@ when UZ_CONFIGURE is set; with UZ_GZIP,
# compresses it at the highest level and without name or time stamp (the
# same tree gives the same bytes) into UZ_WORK.gz; and installs the result
# into UZ_DESTINATION (DESTDIR applies).
if(UZ_CONFIGURE)
  configure_file(${UZ_SOURCE} ${UZ_WORK} @ONLY)
else()
  configure_file(${UZ_SOURCE} ${UZ_WORK} COPYONLY)
endif()
set(uz_result ${UZ_WORK})
if(UZ_GZIP)
  set(uz_result ${UZ_WORK}.gz)
  execute_process(COMMAND gzip -9nc ${UZ_WORK} OUTPUT_FILE ${uz_result} RESULT_VARIABLE uz_status)
  if(NOT uz_status EQUAL 0)
    message(FATAL_ERROR "gzip ${UZ_WORK}: ${uz_status}")
  endif()
endif()
file(INSTALL ${uz_result} DESTINATION ${UZ_DESTINATION})
