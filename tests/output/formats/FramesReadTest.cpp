// Tables of many frames, as wavetable synths and numpy read them: a wave file whose clm chunk
// names the frame size, an array of one row a frame, and the C, C++ and Rust arrays of arrays.

#include <string>
#include <vector>

#include "ConsumerSupport.h"
#include "cli/RunProgram.h"

namespace {

using namespace consumers;

// 64 frames of 2,048 samples of 16 bits morphing from a sine in frame 0 to a saw in frame 63.
const std::vector<std::string> morph = {"--a",
                                        "expr:0,0,131072,-1,1:32767*((1 - f/(frames - "
                                        "1))*sin(2*pi*j/w) + f/(frames - 1)*saw(2*pi*j/w))",
                                        "--frame-size",
                                        "2048",
                                        "--c",
                                        "a"};

// Python works the morph out itself and compares it with what sox and wave read, sample for
// sample within half a unit of 16 bits, and the clm chunk.
constexpr const char* morphScript = R"(import math, subprocess, sys, wave
def saw(r):
    p = r / (2 * math.pi) + 0.5
    return 2 * (p - math.floor(p)) - 1
def value(k):
    f, j = divmod(k, 2048)
    t = f / 63
    return (1 - t) * math.sin(2 * math.pi * j / 2048) + t * saw(2 * math.pi * j / 2048)
with wave.open('morph.wav', 'rb') as w:
    assert w.getnchannels() == 1 and w.getsampwidth() == 2, 'mono 16-bit'
    frames = w.readframes(w.getnframes())
samples = [int.from_bytes(frames[2 * k:2 * k + 2], 'little', signed=True) for k in range(len(frames) // 2)]
assert len(samples) == 131072, len(samples)
worst = max(abs(samples[k] - 32767 * value(k)) for k in range(131072))
assert worst <= 0.5 + 1e-9, worst
raw = subprocess.run(['/usr/bin/sox', 'morph.wav', '-t', 's16', '-'], check=True, capture_output=True).stdout
assert raw == frames, 'sox reads other samples'
data = open('morph.wav', 'rb').read()
at = data.find(b'clm ')
size = int.from_bytes(data[at + 4:at + 8], 'little')
print(data[at + 8:at + 8 + size].decode('ascii'))
)";

TEST(Frames, AMorphingWavetableReadsBackInSoxAndPython) {
    if (!installed("/usr/bin/python3") || !installed("/usr/bin/sox"))
        GTEST_SKIP() << "python3 or sox is not installed; scripts/install-deps installs them";
    const WorkFolder folder;
    const ProgramRun made =
        runTable(with(morph, {"--size", "word", "--signed", "--format", "wav", "--wavetable", "-o",
                              (folder / "morph.wav").string()}));
    ASSERT_EQ(made.status, 0) << made.err;
    writeFile(folder / "read.py", morphScript);
    const ToolRun read = run(folder, "/usr/bin/python3 read.py");
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output, "<!>2048 00000000 wavetable (tarvenna)\n");
}

TEST(Frames, NumpyReadsOneRowAFrame) {
    if (!installed("/usr/bin/python3"))
        GTEST_SKIP() << "python3 is not installed; scripts/install-deps installs it";
    const WorkFolder folder;
    for (const char* form : {"double", "float"}) {
        const ProgramRun made =
            runTable({"--a", "expr:0,0,12,0,1:f*10 + j/4", "--frame-size", "4", "--c", "a",
                      "--format", "npy", "--form", form, "-o", (folder / "frames.npy").string()});
        ASSERT_EQ(made.status, 0) << made.err;
        const ToolRun read =
            run(folder,
                "/usr/bin/python3 -c \"import numpy; a = numpy.load('frames.npy'); "
                "print(a.dtype, a.shape, a[2, 3], a[1].tolist())\"");
        ASSERT_EQ(read.status, 0) << read.output;
        EXPECT_EQ(read.output, std::string(form) == std::string("double")
                                   ? "float64 (3, 4) 20.75 [10.0, 10.25, 10.5, 10.75]\n"
                                   : "float32 (3, 4) 20.75 [10.0, 10.25, 10.5, 10.75]\n");
    }
}

// Each language prints frame 2's last value and frame 1's first, through its own indexing.
TEST(Frames, TheArraysHaveARowAFrame) {
    const struct Language {
        const char* preset;
        const char* tool;
        const char* file;
        std::string program;
    } languages[] = {
        {"c", "/usr/bin/gcc", "wt.h",
         "printf '#include <stdio.h>\\n#include \"wt.h\"\\nint main(void) { printf(\"%%d %%d %%d "
         "%%d\\\\n\", wt[2][WT_FRAME_LEN - 1], wt[1][0], WT_FRAMES, WT_LEN); return 0; }\\n' > "
         "main.c && /usr/bin/gcc -std=c99 -Wall -Wextra -Werror -o main main.c && ./main"},
        {"cpp", "/usr/bin/g++", "wt.h",
         "printf '#include <cstdio>\\n#include \"wt.h\"\\nint main() { std::printf(\"%%d %%d "
         "%%zu %%zu\\\\n\", wt[2].back(), wt[1][0], wt.size(), wt.size() * wt[0].size()); }\\n' > "
         "main.cpp && /usr/bin/g++ -std=c++17 -Wall -Wextra -Werror -o main main.cpp && ./main"},
        {"rust", "/usr/bin/rustc", "wt.rs",
         "printf 'include!(\"wt.rs\");\\nfn main() { println!(\"{} {} {} {}\", WT[2][WT[2].len() "
         "- 1], WT[1][0], WT.len(), WT.len() * WT[0].len()); }\\n' > main.rs && /usr/bin/rustc "
         "-D warnings -o main main.rs && ./main"},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.preset);
        if (!installed(language.tool)) {
            std::cout << language.tool << " is not installed; scripts/install-deps installs it\n";
            continue;
        }
        const WorkFolder folder;
        const ProgramRun made =
            runTable({"--a", "expr:0,0,12,0,1:f*10 + j", "--frame-size", "4", "--c", "a", "--size",
                      "byte", "--preset", language.preset, "--label", "wt", "--per-line", "3", "-o",
                      (folder / language.file).string()});
        ASSERT_EQ(made.status, 0) << made.err;
        const ToolRun built = run(folder, language.program);
        ASSERT_EQ(built.status, 0) << built.output << "\n" << readFile(folder / language.file);
        EXPECT_EQ(built.output, "23 10 3 12\n");
    }
}

}  // namespace
