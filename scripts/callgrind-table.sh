# Shared by the instruction-count scripts (sourced): a callgrind file's total, and the markdown
# table of the counts gathered in `row[KEY,NAME]` for the builds named in `names`.
total() { grep -h '^summary:' "$1" | awk '{print $2}'; }
# print_table TITLE KEY=LABEL [KEY=LABEL ...]: one row a key, one column a build.
print_table() {
  local title=$1 pair key name
  shift
  printf '| %s |' "$title"; printf ' %s |' "${names[@]}"; printf '\n|---|'; printf -- '---|%.0s' "${names[@]}"; printf '\n'
  for pair in "$@"; do
    key=${pair%%=*}
    printf '| %s |' "${pair#*=}"
    for name in "${names[@]}"; do printf ' %s |' "$(printf "%'d" "${row[$key,$name]}")"; done
    printf '\n'
  done
}
