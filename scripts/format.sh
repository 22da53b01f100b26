#!/usr/bin/env bash
# Formats C and C++ sources with the project's .clang-format, and nothing else: clang-format takes
# any file for C++, so Markdown, CMake or scripts handed to it would be mangled.
# With no arguments, the C and C++ files the working tree changes or adds against HEAD; with
# arguments, those of the named files that are C or C++.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$#" -eq 0 ]; then
    mapfile -t files < <({ git diff --name-only --diff-filter=d HEAD; git ls-files --others --exclude-standard; } | sort -u)
else
    files=("$@")
fi
sources=()
for file in "${files[@]}"; do
    case "$file" in
        *.c | *.cc | *.cpp | *.h | *.hpp) [ -f "$file" ] && sources+=("$file") ;;
    esac
done
[ "${#sources[@]}" -eq 0 ] || clang-format -i "${sources[@]}"
