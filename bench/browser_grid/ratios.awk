# Reads the benchmarks' "name: value unit" lines and prints the client's figures over the
# browser grid's from the same run: first and warm loads, the jump to the middle of the list,
# and peak resident memory.
function ratio(label, mine, peer) {
    if ((mine in value) && (peer in value) && value[peer] > 0)
        printf "%s: %.2f\n", label, value[mine] / value[peer]
}
/^[a-z0-9_ ]+: [0-9.]+/ {
    name = substr($0, 1, index($0, ":") - 1)
    split(substr($0, index($0, ":") + 2), rest, " ")
    value[name] = rest[1]
}
END {
    n = split("1 10 50 100", sizes, " ")
    for (i = 1; i <= n; i++) {
        k = sizes[i] "k"
        ratio("students_first_load_" k " ratio to the grid", "students_first_load_" k, "grid_first_load_" k)
        ratio("students_warm_load_" k " ratio to the grid", "students_warm_load_" k, "grid_warm_load_" k)
        ratio("students_scroll_jump_" k " ratio to the grid", "students_scroll_jump_" k, "grid_jump_to_middle_" k)
        ratio("students_page_process_peak_resident_" k " ratio to the grid",
              "students_page_process_peak_resident_" k, "grid_renderer_peak_resident_" k)
    }
    ratio("shell_scroll_jump_100k ratio to the grid", "shell_scroll_jump_100k", "grid_jump_to_middle_100k")
}
