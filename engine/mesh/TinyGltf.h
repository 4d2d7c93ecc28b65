#pragma once
// The glTF library, configured the same way wherever it is included: our JSON library, no
// image or file code of its own (see GltfLibrary.cpp).
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
