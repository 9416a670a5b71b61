# Fails unless LIBRARY exports the factory, and besides it only members of the four interfaces.
execute_process(COMMAND ${NM} --dynamic --defined-only --demangle ${LIBRARY} OUTPUT_VARIABLE output
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT output MATCHES "CThostFtdcTraderApi::CreateFtdcTraderApi")
  message(FATAL_ERROR "The factory is not exported")
endif()

string(REGEX MATCHALL "[^\n]+" symbols "${output}")
list(FILTER symbols EXCLUDE REGEX "^[0-9a-f]+ . QuendrixAPI::(CThostFtdcTraderApi|CQXCosApi|CQXOptionApi|CQXVocApi)::")
if(symbols)
  message(FATAL_ERROR "Exported by mistake: ${symbols}")
endif()
