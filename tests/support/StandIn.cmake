# The stand-in front needs no test framework: the demo and the benchmark run on it too.
set(QX_STAND_IN_SOURCES
  BrokerRecords.cpp EventLoop.cpp FrontFraming.cpp FrontServer.cpp Row.cpp StandInBroker.cpp StandInFront.cpp
  TradingDay.cpp)
list(TRANSFORM QX_STAND_IN_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

add_library(qx_stand_in STATIC EXCLUDE_FROM_ALL ${QX_STAND_IN_SOURCES})
target_include_directories(qx_stand_in PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(qx_stand_in PUBLIC qx_comm)

add_executable(stand-in-front ${PROJECT_SOURCE_DIR}/tests/stand-in/main.cpp)
target_link_libraries(stand-in-front PRIVATE qx_stand_in)
