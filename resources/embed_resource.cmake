# Binds one resource file into the program, as a resource compiler would:
# writes a C++ source whose static initialiser registers the bytes with the
# Win32 layer's module resources.
# Usage: cmake -DKIND=kIcon -DID=101 -DINPUT=file.ico -DOUTPUT=file.cpp -P embed_resource.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.new"
"// Generated from ${name} by embed_resource.cmake; do not edit.
#include \"platform/win32/module_resources.h\"

namespace {

const unsigned char kBytes[] = {
    ${bytes}
};

[[maybe_unused]] const bool kRegistered =
    (registerModuleResource(ResourceKind::${KIND}, ${ID}, kBytes), true);

}  // namespace
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
