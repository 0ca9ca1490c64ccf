add_library(quennet_warnings INTERFACE)
target_compile_options(quennet_warnings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-multichar -Wno-unused-parameter>
  $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra -Wno-multichar -Wno-unused-parameter>)
