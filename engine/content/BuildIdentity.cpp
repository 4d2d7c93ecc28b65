/*
 * Reads the build ID from the running program's own ELF notes in memory and gives it as lowercase
 * hex. The search runs once, on the first call, and the string stays empty when no such note is
 * found.
 */
#include "engine/content/BuildIdentity.h"

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// The main program is the first object the loader lists.
int FindNote(dl_phdr_info* info, size_t, void* data) {
    auto& id = *static_cast<std::string*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        const char* at = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
        const char* end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const char* name = at + sizeof note;
            // Name and descriptor are each padded to a multiple of 4 bytes: a size of 5 takes up
            // 8, a size of 20 stays 20.
            const char* desc = name + ((note.n_namesz + 3) & ~3u);
            const char* next = desc + ((note.n_descsz + 3) & ~3u);
            if (next > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                for (unsigned b = 0; b < note.n_descsz; ++b) {
                    char hex[3];
                    // Without the cast a byte such as 0xab could be sign-extended and come out as
                    // ff.
                    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(desc[b]));
                    id += hex;
                }
                return 1;
            }
            at = next;
        }
    }
    // Nonzero ends dl_iterate_phdr, so shared libraries are not searched even when the program has
    // no build ID.
    return 1;
}

}  // namespace

const std::string& ProgramBuildIdentity() {
    static const std::string id = [] {
        std::string found;
        dl_iterate_phdr(&FindNote, &found);
        return found;
    }();
    return id;
}

}  // namespace engine
