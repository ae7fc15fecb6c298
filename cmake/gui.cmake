# The windows: one static library of ui/ and every */widgets/ folder, the voyago program on top,
# and one Qt Test program per window test file, run on the offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Widgets SerialPort Network PrintSupport Test)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

set(main_source ${CMAKE_SOURCE_DIR}/app/widgets/voyago_main.cpp)
file(GLOB widget_sources CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/ui/*.cpp ${CMAKE_SOURCE_DIR}/ui/*.h ${CMAKE_SOURCE_DIR}/ui/*.qrc
     ${CMAKE_SOURCE_DIR}/*/widgets/*.cpp ${CMAKE_SOURCE_DIR}/*/widgets/*.h
     ${CMAKE_SOURCE_DIR}/*/widgets/*.qrc)
list(REMOVE_ITEM widget_sources ${main_source})
# bench/widgets/ holds the window benchmarks (below), no windows.
list(FILTER widget_sources EXCLUDE REGEX "/bench/widgets/")

add_library(voyago_widgets STATIC ${widget_sources})
target_include_directories(voyago_widgets PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(voyago_widgets PUBLIC voyago_core voyago_gpx voyago_chart_gdal_loader Qt6::Widgets
                                            Qt6::SerialPort Qt6::Network Qt6::PrintSupport)

add_executable(voyago ${main_source})
target_link_libraries(voyago PRIVATE voyago_widgets)
add_dependencies(voyago_widgets voyago_gdal)

# The baseline of the whole-process start-up measurement (bench/startup/run.sh).
add_executable(bare_window_startup ${CMAKE_SOURCE_DIR}/bench/startup/bare_window.cpp)
target_link_libraries(bare_window_startup PRIVATE voyago_widgets)

file(GLOB window_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*/widgets/*_test.cpp)
foreach(source ${window_tests})
  get_filename_component(test_name ${source} NAME_WE)
  add_executable(${test_name} ${source})
  target_link_libraries(${test_name} PRIVATE voyago_widgets Qt6::Test)
  target_compile_definitions(${test_name} PRIVATE VOYAGO_TEST_DATA="${VOYAGO_TEST_DATA}"
                             VOYAGO_GEO_SAMPLES="${VOYAGO_GEO_SAMPLES}"
                             VOYAGO_PROGRAM="$<TARGET_FILE:voyago>")
  add_test(NAME ${test_name} COMMAND ${test_name})
  set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                                                TIMEOUT 300)
  if(test_name MATCHES "georeferenced")
    set_tests_properties(${test_name} PROPERTIES FIXTURES_REQUIRED GeoSamples)
  endif()
endforeach()

# Benchmarks of the windows and the picture view: bench/widgets/, sharing one main that starts
# the offscreen platform.
if(VOYAGO_BENCH AND benchmark_FOUND)
  file(GLOB widget_benches CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/widgets/*_bench.cpp)
  foreach(source ${widget_benches})
    get_filename_component(bench_name ${source} NAME_WE)
    add_executable(${bench_name} ${source}
                                 ${CMAKE_SOURCE_DIR}/bench/widgets/qt_benchmark_main.cpp)
    target_link_libraries(${bench_name} PRIVATE voyago_widgets benchmark::benchmark)
    target_compile_definitions(${bench_name} PRIVATE VOYAGO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                               VOYAGO_BENCH_DATA="${CMAKE_BINARY_DIR}/bench-data")
  endforeach()
endif()
