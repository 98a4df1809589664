// Appends the arguments it was started with, one per line after their count, to the file named
// by $OS_PROBE_OUT: how the launcher tests see exactly what a launched program receives (each
// launch adds one block, written at once).
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    const char* out = std::getenv("OS_PROBE_OUT");
    if (!out) return 2;
    std::ofstream file(out, std::ios::app);
    file << argc - 1 << '\n';
    for (int i = 1; i < argc; ++i) file << argv[i] << '\n';
    return file ? 0 : 3;
}
