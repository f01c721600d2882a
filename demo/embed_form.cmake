# Turns a form file into a C++ source that defines its bytes:
#   cmake -DINPUT=unit1.pfm -DOUTPUT=unit1_pfm.cpp -DSYMBOL=Unit1FormFile -P embed_form.cmake
# The bytes are kept exactly as they are in the file.
file(READ "${INPUT}" content HEX)
string(LENGTH "${content}" digits)
math(EXPR size "${digits} / 2")
string(REPEAT "[0-9a-f]" 32 sixteen_bytes)
string(REGEX REPLACE "(${sixteen_bytes})" "\\1\n  " content "${content}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," content "${content}")
file(WRITE "${OUTPUT}.tmp"
  "// Made from ${INPUT} by embed_form.cmake; do not edit.\n"
  "extern const char ${SYMBOL}[] = {\n  ${content}'\\0'};\n"
  "extern const unsigned long ${SYMBOL}Size = ${size};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
