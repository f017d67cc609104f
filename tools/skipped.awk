# The skipped tests of a ctest run and why, from its log
# (Testing/Temporary/LastTest.log): GoogleTest prints the reason on the
# line after "...: Skipped".
#   awk -f tools/skipped.awk build/Testing/Temporary/LastTest.log
/: Skipped$/ { if ((getline why) > 0) reason = why; next }
/^\[  SKIPPED \] .* \([0-9]+ ms\)$/ {
  name = $4
  printf "skipped %s: %s\n", name, reason
  reason = ""
  count++
}
END { if (count) printf "%d test%s skipped (above, why)\n", count, count == 1 ? "" : "s" }
