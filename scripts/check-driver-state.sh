#!/usr/bin/env bash
# The Qt driver keeps its state in QtDriver, which goes with the window
# system it drives: a file-level or function-level variable of platform/qt/
# would outlive StopWindowSystem. This lists the writable data of the
# driver's library (nm's b, d, B and D symbols: vtables, type information
# and guards aside) and refuses any that the table below does not allow.
#
#   scripts/check-driver-state.sh LIBRARY
set -euo pipefail

# What may live as long as the process, and why.
ALLOWED=(
  # The one QApplication a process may have outlives each window system.
  'Application()::application'
  # QApplication keeps the argc and argv it was made with for its lifetime.
  'MakeApplication(int, char**)::defaultArgv'
  'MakeApplication(int, char**)::programName'
  'MakeApplication(int, char**)::storedArgc'
  # Qt's message handler is the process's, set before any driver runs.
  'StartupMessages::Held()::held'
  'StartupMessages::Previous()::previous'
  # Qt's accessibility factory is a plain function installed once per
  # process, and Qt owns the interfaces it made: they are found from it.
  'Made()::made'
  # Qt's own accessibility update handler, kept once per process when the
  # line edits' handler is installed in its place, which hands on to it.
  'QtsOwnUpdate()::handler'
  # Made once and never changed.
  'DialogBaseUnitsOf(QFont const&)::kLetters'
  'StandardWindowIcon()::plain'
  # The command line's results, read before any window system starts.
  'fileArguments'
)

library=${1:?usage: check-driver-state.sh LIBRARY}
found=$(nm -C "$library" | awk '$2 ~ /^[bBdD]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
        grep -v -e '^vtable for ' -e '^typeinfo for ' -e '^typeinfo name for ' -e '^guard variable for ' |
        sed 's/(anonymous namespace):://g' | sort -u)
wrong=0
while IFS= read -r symbol; do
  [ -z "$symbol" ] && continue
  allowed=0
  for entry in "${ALLOWED[@]}"; do
    [[ $symbol == "$entry" ]] && allowed=1 && break
  done
  if [ $allowed -eq 0 ]; then
    echo "check-driver-state: $symbol is state outside QtDriver" >&2
    wrong=1
  fi
done <<< "$found"
exit $wrong
