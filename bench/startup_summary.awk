# Sums up the start-up bench's runs: one line per round, five columns for each
# of three programs in turn (ms to the window, peak KiB, width, height,
# processor ms); the first is the program, the two others its floors, named
# in `names` ("numerant|window floor|bare frame"). Medians of each, then for
# each floor the median of the round-by-round ratios with their quartiles,
# which say how far one round strays from another, and the ratio of the
# medians.
#   awk -v names='A|B|C' -f bench/startup_summary.awk RUNS

function sort(a, n,    i, j, value) {
  for (i = 2; i <= n; i++) {
    value = a[i]
    for (j = i - 1; j >= 1 && a[j] > value; j--) a[j + 1] = a[j]
    a[j + 1] = value
  }
}

# The p-quantile of a sorted a[1..n], between neighbours where it falls.
function quantile(a, n, p,    at, low) {
  at = 1 + p * (n - 1)
  low = int(at)
  return low >= n ? a[n] : a[low] + (at - low) * (a[low + 1] - a[low])
}

function column_median(c,    r) {
  for (r = 1; r <= NR; r++) values[r] = run[r, c]
  sort(values, NR)
  return quantile(values, NR, 0.5)
}

# Fills `values` with the sorted ratios of column c to column d, round by round.
function pair_ratios(c, d,    r) {
  for (r = 1; r <= NR; r++) values[r] = run[r, c] / run[r, d]
  sort(values, NR)
}

function spread() {
  return sprintf("quartiles %.3f to %.3f", quantile(values, NR, 0.25), quantile(values, NR, 0.75))
}

{ for (c = 1; c <= NF; c++) run[NR, c] = $c }

END {
  split(names, name, "|")
  for (k = 1; k <= 3; k++) {
    first = 5 * (k - 1)
    ms[k] = column_median(first + 1)
    kib[k] = column_median(first + 2)
    cpu[k] = column_median(first + 5)
  }
  printf "median start-up:  %s %.1f ms, %s %.1f ms, %s %.1f ms\n", name[1], ms[1], name[2], ms[2], name[3], ms[3]
  printf "median peak RSS:  %s %d KiB, %s %d KiB, %s %d KiB\n", name[1], kib[1], name[2], kib[2], name[3], kib[3]
  printf "median CPU time:  %s %.1f ms, %s %.1f ms, %s %.1f ms\n", name[1], cpu[1], name[2], cpu[2], name[3], cpu[3]
  for (k = 2; k <= 3; k++) {
    first = 5 * (k - 1)
    printf "against the %s (%dx%d, %d rounds):\n", name[k], run[1, first + 3], run[1, first + 4], NR
    pair_ratios(1, first + 1)
    printf "  start-up ratio: %.3f (median of pair ratios, %s; ratio of medians %.3f)\n",
      quantile(values, NR, 0.5), spread(), ms[1] / ms[k]
    pair_ratios(2, first + 2)
    printf "  memory ratio:   %.3f (ratio of medians, %+d KiB; pair ratios' %s)\n",
      kib[1] / kib[k], kib[1] - kib[k], spread()
    pair_ratios(5, first + 5)
    printf "  CPU ratio:      %.3f (median of pair ratios, %s)\n", quantile(values, NR, 0.5), spread()
  }
}
