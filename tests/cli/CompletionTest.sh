#!/usr/bin/env bash
# Presses TAB on tarvenna-table's command lines as bash does: with bash-completion and the built
# completion script loaded, the words of the line as bash splits them, then the completion
# function; checks the words it offers.
#   CompletionTest.sh COMPLETION_FILE
set -u
source /usr/share/bash-completion/bash_completion
source "$1"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch table.s image.bin
mkdir out

failures=0
# The options set on the completion, which only bash's own completion can take.
compopt() {
    options+=" $*"
}

# offered EXPECTED LINE WORD...: TAB at the end of LINE, which bash splits into the WORDs (the
# last under the cursor), offers the EXPECTED words in any order.
offered() {
    local expected=$1 line=$2
    shift 2
    COMP_LINE=$line COMP_POINT=${#line} COMP_WORDS=("$@") COMP_CWORD=$(($# - 1)) COMPREPLY=()
    options=
    _tarvenna_table tarvenna-table "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' ${COMPREPLY[@]+"${COMPREPLY[@]}"} | sort | xargs)
    [ "$got" = "$(printf '%s\n' $expected | sort | xargs)" ] ||
        { echo "FAIL: \"$line\" offers \"$got\", not \"$expected\""; failures=$((failures + 1)); }
}

offered "--precision --preset" "tarvenna-table --pre" tarvenna-table --pre
offered "single double" "tarvenna-table --precision " tarvenna-table --precision ""
offered "excluded included" "tarvenna-table --end " tarvenna-table --end ""
offered "--to-a --to-b" "tarvenna-table --b rnd:0,9,9,0,9 --to" tarvenna-table --b rnd : 0,9,9,0,9 --to
offered "motorola dasm ca65 64tass acme nasm gas z80 c avr cpp rust" "tarvenna-table --size byte --preset " \
    tarvenna-table --size byte --preset ""
offered "a b a+b a-b b-a a+b/2 mix expr:" "tarvenna-table --a sine:0,360,256,0,63 --c " \
    tarvenna-table --a sine : 0,360,256,0,63 --c ""
offered "byte word long" "tarvenna-table --size " tarvenna-table --size ""
offered "word" "tarvenna-table --size=w" tarvenna-table --size = w
offered "rounded integer float short double" "tarvenna-table --form " tarvenna-table --form ""
offered "text bin c avr cpp rust mem memb mif coe vhdl vhdl93 ihex srec wav npy csv list" "tarvenna-table --format " \
    tarvenna-table --format ""
offered "table.s image.bin out" "tarvenna-table -o " tarvenna-table -o ""
offered "table.s" "tarvenna-table --output t" tarvenna-table --output t
offered "" "tarvenna-table --label " tarvenna-table --label ""
offered "" "tarvenna-table --a sine:" tarvenna-table --a sine :

# A generator's name ends with its colon and the numbers follow it without a space; those the
# help names are among them, whatever others the step reader knows. A formula's text follows
# expr: without a space too.
offered "true-rnd:" "tarvenna-table --b tru" tarvenna-table --b tru
[[ $options == *"-o nospace"* ]] || { echo "FAIL: a space follows true-rnd:"; failures=$((failures + 1)); }
offered "expr:" "tarvenna-table --a sine:0,360,256,0,63 --c e" \
    tarvenna-table --a sine : 0,360,256,0,63 --c e
[[ $options == *"-o nospace"* ]] || { echo "FAIL: a space follows expr:"; failures=$((failures + 1)); }
COMP_LINE="tarvenna-table --a " COMP_POINT=19 COMP_WORDS=(tarvenna-table --a "") COMP_CWORD=2 COMPREPLY=()
_tarvenna_table tarvenna-table "" --a
for generator in sine: rnd: true-rnd: cosine: triangle: saw: square: shuffle: expr:; do
    [[ " ${COMPREPLY[*]} " == *" $generator "* ]] ||
        { echo "FAIL: --a offers ${COMPREPLY[*]}, not $generator"; failures=$((failures + 1)); }
done
for word in "${COMPREPLY[@]}"; do
    [[ $word == [a-z]*: ]] || { echo "FAIL: --a offers $word, not a generator"; failures=$((failures + 1)); }
done

[ "$failures" -eq 0 ] && echo "ok"
[ "$failures" -eq 0 ]
