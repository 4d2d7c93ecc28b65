// The glTF library's implementation, built once here (see TinyGltf.h). Its writer, which we do
// not use, needs file streams even without its file code.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#include "engine/mesh/TinyGltf.h"
