#include "cli/Help.h"

#include <algorithm>

#include "output/assembler/AssemblerPresets.h"

namespace {

constexpr const char* steps = R"(The steps:
  Steps run in the order given and may be repeated. Each is one button of the
  window, with its checks, its messages and its numbers:
    --a GEN:START,END,COUNT,MIN,MAX   "Sine" (sine), "RND" (rnd) or "True RND"
                                      (true-rnd) of table A from the texts of
                                      its five fields: start angle, end angle,
                                      number of values, min and max
    --b GEN:START,END,COUNT,MIN,MAX   the same for table B
    --c a, --c b                      "A" and "B": C becomes a copy of A or B
    --c a+b, a-b, b-a, a+b/2, mix     "A+B", "A-B", "B-A", "A+B/2" and "MIX" of
                                      A and B into C
    --to-a, --to-b                    "<- A" and "B ->": A or B becomes a copy
                                      of C
  Each of the five texts is a decimal number, read as the window reads its
  fields, or empty: an empty text keeps the table's last value (zeros at
  first), as in sine:0,359,,0,63. The angle step is (END-START)/COUNT, so the
  last angle is one step short of END and sine:0,360,256,... is one whole
  period; with --end included it is (END-START)/(COUNT-1) and the last angle is
  END. The sine and the waves reach MAX and MIN at their peaks; rnd and
  true-rnd draw whole numbers from MIN to MAX-1. A step that needs a table no
  earlier step made (--c a before any --a, --c a+b before both --a and --b,
  --to-a before any --c) is refused.
  The command line's own steps (the window has no buttons for them):
    --a expr:START,END,COUNT,MIN,MAX:FORMULA
                                      a table from a formula, worked out in
                                      double for each value k and stored
                                      unscaled; all after the second colon is
                                      the formula. Variables: x (degrees,
                                      START + k x STEP), r (radians), k, n,
                                      t = k/n, u = k/(n-1), min, max, range,
                                      mid; with --frame-size W, f = k/W, j =
                                      k mod W, w = W and frames; pi, e.
                                      Functions: muParser's own, round
                                      (halves away from zero), floor,
                                      ceil, trunc, clamp(v,lo,hi), and the
                                      waves tri(r), saw(r), square(r)
    --c expr:FORMULA                  C from a formula over a, b (A and B at
                                      k), k and n
    --a cosine|triangle|saw|square:START,END,COUNT,MIN,MAX
                                      a wave scaled between MIN and MAX as
                                      sine is
    --a shuffle:START,END,COUNT,MIN,MAX
                                      COUNT different whole numbers from MIN
                                      ... MAX-1 in random order; unlike
                                      true-rnd it never runs out of tries

Precision:
  --precision single is the window's arithmetic: tables A and B of singles, the
  window's degree factor (a little short of pi/180), each value stored as a
  single. --precision double is exact: A, B and C hold doubles, the sine and the
  waves take the angle START + k x STEP in double and pi/180, a formula's value
  is kept as worked out, and the waves are mid + range/2 x the wave, as a
  formula writes them. rnd, true-rnd and shuffle draw the same numbers in both.
  The default is single for the window's own text (no --size, no --format, the
  rounded, integer, float or short form), so that it stays the window's byte
  for byte, and double for everything else: any --size, any --format, --form
  double. --header always writes the precision it used.
  --angles exact works out each angle as START + k x STEP in double (rounded
  once to a single in single); accumulated adds STEP up step by step, in single
  as the window does, which drifts on long tables (0 ... 360 over 2^20 values
  ends at 354.84), or in double. The default is accumulated in single and exact
  in double.

The text:
  The text of table C as the last step left it, exactly the window's "Save To
  Clipboard" text for the same form and directive, ending with one line feed.
  Lines hold the directive, a space and up to eight numbers. --indent goes
  before each directive, --label puts a line of its name before the first.
  --seed seeds one generator for the whole run (each random step draws on where
  the last one stopped); each further --seed seeds it again before the step
  after it, as in --seed 5 --a rnd:... --seed 9 --b true-rnd:...; without one
  the seed comes from the clock, and --header shows it. -o and --stats are never
  written into the --header line.

Whole numbers of a size:
  --size byte, word or long writes C's values as whole numbers of 8, 16 or 32
  bits, rounded halves to even (with --form integer, the largest whole number
  not above the value; the float and short forms are not whole numbers). A table
  with a number below 0 is signed, else unsigned; --signed and --unsigned say
  which. A number beyond the range of the size ends the run (--overflow error,
  the default); wrap keeps its low bits (two's complement), saturate the end of
  the range it passed. Lines hold the indent, the directive of the size (DC.B,
  DC.W or DC.L in the first column, or the preset's), a space and up to
  --per-line numbers (default 8) with ", " between them and no sign position.
  --hex writes each as the two's complement of its size in 2, 4 or 8 digits, $FF
  unless the preset or --hex-style says otherwise (dollar $FF, 0x 0xFF, h 0FFh).
  --preset gives an assembler's directives, indent, hexadecimal style, comment
  and label syntax and byte order; --directive, --indent, --hex-style and
  --comment override it. --binary writes the raw bytes instead of text, in the
  preset's byte order or that of --endian, which it needs without a preset.
  --split lo,hi (of words; b0,b1,b2,b3 of longs, in any order) writes each
  number's bytes as tables of unsigned bytes of their own, LABEL_lo and
  LABEL_hi, in the text and the arrays, for code that reads a word as two bytes.
  --round away, half-up (floor(v + 0.5)), floor, ceil or trunc rounds as the
  code that reads the table would; the default is even. --form integer takes
  the floor of each value, so --round beside it is refused. A preset refuses a
  --hex-style its assembler does not read, naming those it reads.
  --per-line, --hex and an assembler's --preset need --size; the window's forms
  write eight numbers a line.
)";

constexpr const char* formats = R"(
  --preset c, avr, cpp or rust is --format c, avr, cpp or rust: a declaration
  that compiles as it is, named by --label (default table; a keyword is
  refused), of whole numbers of --size, or with --form float or double of C's
  values, each literal reading back as exactly the value. A C or C++ header
  holds an include guard, NAME_H (the name in capitals); C has NAME_LEN, an
  int, as a #define beside the array; avr is the C array in flash by
  avr-libc's PROGMEM, read with pgm_read_byte and its kin; Rust names the
  array in capitals. --section NAME puts a C, avr or C++ array into that
  linker section (for avr one of flash, .progmem...). --bits N makes the
  numbers fit N bits under --overflow (default: the size's bits), and mem,
  memb, mif, coe, vhdl and vhdl93 write words of N bits. mem and memb start at
  @--base, a word address. ihex and srec load at --base (default 0) with
  --record-bytes data bytes a record (default 16); --entry writes the start
  address, in Intel HEX's start linear address record and the S-records' end
  record. bin, ihex and srec write words and longs in the order of --endian,
  else the preset's; a table of bytes needs neither. wav plays at --rate Hz
  (default 44100): bytes unsigned, words and longs signed, a table of the
  other signedness moved by half the range, --size long --bits 24 in 24-bit
  samples; without --size, --form float writes C's values as 32-bit float
  samples, each within -1 ... 1 unless --overflow saturate clamps it there;
  --wavetable adds the clm chunk of a wavetable, one frame of the whole wave or
  frames of --frame-size W; with frames the arrays hold a row a frame and npy
  the shape (frames, W). npy holds whole
  numbers of --size, or without it C's doubles (<f8), or with --form float
  singles (<f4). csv writes the line index,LABEL (--label, default value),
  then k,number lines; list the numbers alone, one a line; both write whole
  numbers of --size, else the form's text (with --form double the shortest
  text of each double). As --binary, wav and npy refuse a terminal. A format
  refuses, by name, each option it has no use for: --format mem takes no
  --per-line.
)";

constexpr const char* endings = R"(
Statistics:
  --stats writes one line to standard error after the output: the number of
  values, their least and greatest as written, the bytes of data (with --size),
  the largest and the root-mean-square difference between each entry's exact
  value (worked out in double with exact angles, before any table stored it)
  and the number written, the same in units of the last place of the number
  written, and the precision, such as
    values=256 min=0 max=63 bytes=256 max_error=0.5 rms_error=0.282541
    max_ulp=0.5 rms_ulp=0.282541 precision=double
  (on one line), so a table of singles shows what the single cost.

Exit status:
  0  the output was written
  1  it could not be written (the reason follows); an existing file is left as
     it was; with --check, the file is not the table (the first difference
     follows)
  2  a usage error, a refused step (with the window's message), no table C, a
     value of C that the number form or the size cannot hold, not enough
     memory for the tables or the output, or a --check file that cannot be
     read or whose --header line names no table
  3  a true-rnd step spent its repeat budget before it placed every value
     (shuffle never does)

Examples:
  tarvenna-table --a sine:0,359,256,0,63 --c a -o sine.inc
  tarvenna-table --a sine:0,360,64,-100,100 --b rnd:0,0,64,-8,9 --c a+b \
      --form short
  tarvenna-table --seed 1997 --a true-rnd:0,0,64,0,256 --c a --directive dc.w \
      --header
  tarvenna-table --a sine:0,360,256,-127,127 --c a --size byte --preset ca65 \
      --hex --label sintab
  tarvenna-table --a sine:0,90,64,-65535,65535 --c a --size word --binary \
      --endian little -o q.bin
  tarvenna-table --a 'expr:0,0,256,0,255:floor(255*u^2.8 + 0.5)' --c a \
      --size byte
  tarvenna-table --a triangle:0,360,64,0,255 --c a --size byte --round half-up
  tarvenna-table --a 'expr:0,360,256,0,127:mid + range/2*sin(r)' \
      --b 'expr:0,0,256,0,1:k < n/2 ? 1 : 0.5' --c 'expr:a*b' --size byte
  tarvenna-table --a 'expr:0,0,256,0,255:255*u^2.2' --c a --size byte \
      --preset c --label gamma8 -o gamma8.h
  tarvenna-table --a 'expr:0,0,256,0,255:255*u^2.2' --c a --size byte \
      --preset avr --label gamma8 -o gamma8.h
  tarvenna-table --a sine:0,90,256,-32767,32767 --c a --size word --preset c \
      --label quarter --section .rodata.tables -o quarter.h
  tarvenna-table --a sine:0,360,256,-32767,32767 --c a --size word \
      --preset rust --label sine -o sine.rs
  tarvenna-table --a sine:0,360,1024,0,4095 --c a --size word --bits 12 \
      --format mem -o dds_sine.mem
  tarvenna-table --a sine:0,360,256,-127,127 --c a --size byte --format ihex \
      --base 0x8000 -o sine.hex)";

// Fills up with spaces and never cuts: the max keeps resize from shortening a longer text. "ca65"
// at width 10 gets six spaces; a text of width or more gets none and touches what follows.
std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// One line for each preset, read from the presets themselves so that it cannot drift from them.
std::string presetLines() {
    std::string lines = "Presets (each indents with a tab):\n";
    for (const AssemblerSyntax& syntax : assemblerPresets()) {
        std::string directives;
        bool signedOwn = false;
        for (const WholeSize size : {WholeSize::Byte, WholeSize::Word, WholeSize::Long}) {
            const std::string& plain = syntax.directive(size, Signedness::Unsigned);
            directives += (directives.empty() ? "" : " ") + (plain.empty() ? "(no long)" : plain);
            signedOwn = signedOwn || syntax.directive(size, Signedness::Signed) != plain;
        }
        if (signedOwn) {
            directives += ", signed";
            for (const WholeSize size : {WholeSize::Byte, WholeSize::Word, WholeSize::Long})
                directives += " " + syntax.directive(size, Signedness::Signed);
        }
        char hex[hexTextRoom];
        const std::string hexText(hex, writeHex(hex, 0xFF, WholeSize::Byte, syntax.hexStyle));
        lines += "  " + padded(syntax.name, 10) + directives + ", " + hexText + "\n" +
                 std::string(12, ' ') + syntax.commentPrefix + " comments, label NAME" +
                 syntax.labelSuffix + ", " +
                 (syntax.byteOrder == ByteOrder::Big ? "big" : "little") + " endian" +
                 (syntax.negativeNumbers ? "" : ", no negative numbers") + "\n";
    }
    return lines + "  c, avr, cpp, rust\n" + std::string(12, ' ') +
           "--format c, avr, cpp or rust: arrays for their compilers\n";
}

// One line for each format, read from the format table.
std::string formatLines(std::span<const Format> formatTable) {
    std::string lines = "Formats (--format NAME):\n";
    for (const Format& format : formatTable) {
        lines += "  " + padded(std::string(format.name), 8) + std::string(format.summary);
        lines += format.size == SizeNeed::Required ? "; needs --size\n" : "\n";
    }
    return lines + formats;
}

}  // namespace

std::string helpDescription() {
    return "tarvenna-table makes Tarvenna's tables of numbers, as the window makes them or\n"
           "exact in double, and writes table C as the window's text, assembler source, C,\n"
           "C++ or Rust arrays, memory-init files, ROM images, wave or NumPy files, to\n"
           "standard output or a file.";
}

std::string helpFooter(std::span<const Format> formatTable) {
    // Each piece before the last ends with a line feed, so one more, added here or opening
    // endings, makes the blank line between sections. The parentheses are needed: steps is a plain
    // char pointer, and adding the literal to it directly would not compile.
    return steps + ("\n" + formatLines(formatTable)) + ("\n" + presetLines()) + endings;
}
