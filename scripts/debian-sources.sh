# Sourced by the scripts that build libraries from Debian's own sources (`apt-get source`) into a
# cache of their own, once per source version and recipe. The caller sets
#   cache     the cache folder: the sources go to cache/src, the build logs to cache/logs
#   recipe_helpers   the shell functions its recipes call (their text is part of each stamp)
# and defines say(). The machine needs a deb-src entry (scripts/bootstrap.sh --sources).

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")

# Unpacks Debian's source of PACKAGE into $cache/src and prints its folder. The security
# archive sometimes lists a source it no longer serves; the release's own version is then used.
fetch_source() {
  local package=$1 folder
  mkdir -p "$cache/src"
  folder=$(find "$cache/src" -maxdepth 1 -type d -name "${package}-[0-9]*" | sort | tail -n 1)
  if [ -z "$folder" ]; then
    (cd "$cache/src" && { apt-get source -qq "$package" >/dev/null 2>&1 ||
      apt-get source -qq "$package/$codename" >/dev/null; }) || {
      echo "$(basename "$0"): apt-get source $package failed (is the deb-src entry there?)" >&2
      exit 1
    }
    folder=$(find "$cache/src" -maxdepth 1 -type d -name "${package}-[0-9]*" | sort | tail -n 1)
  fi
  echo "$folder"
}

# Builds one library with the shell function BUILDER (given the source folder, run inside it)
# unless its stamp says it is already built: the stamp names the source folder (its version)
# and a digest of the recipe, so a changed recipe builds again. SOURCE_FOLDER skips apt for a
# source the machine already has.
build_dep() {
  local package=$1 builder=$2 src=${3:-} stamp recipe
  [ -n "$src" ] || src=$(fetch_source "$package")
  # shellcheck disable=SC2086  # recipe_helpers is a list of function names
  recipe=$(declare -f "$builder" ${recipe_helpers:-} | sha1sum | cut -c1-10)
  stamp=$cache/stamps/$(basename "$src")-$recipe
  [ -f "$stamp" ] && return
  say "building $(basename "$src")"
  local log=$cache/logs/$(basename "$src").log
  mkdir -p "$cache/stamps" "$cache/logs"
  # A subshell of its own, not a condition, so that its first failing step stops it.
  local status=0
  set +e
  (set -e; cd "$src"; "$builder" "$src") >"$log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    tail -n 30 "$log" >&2
    echo "$(basename "$0"): building $package failed; the whole log is $log" >&2
    exit 1
  fi
  touch "$stamp"
}

# Checkouts on one machine share a cache: one of them builds into it at a time. The lock file
# names the checkout holding it; a run that has to wait says for whom, and which setting
# (VARIABLE, the caller's cache setting) gives it a cache of its own instead. With "shared",
# the lock is shared with other readers of the cache (a builder waits for them all).
lock_cache() {
  local variable=$1 mode=${2:-}
  mkdir -p "$cache"
  # Opened for reading and writing, not truncated: the holder's name stays for the next waiter.
  exec 9<>"$cache/lock"
  local how=-x
  [ "$mode" = shared ] && how=-s
  if ! flock -n $how 9; then
    local holder waited=$SECONDS
    holder=$(head -n 1 "$cache/lock" 2>/dev/null || true)
    say "waiting for the cache $cache: another build holds its lock (${holder:-a checkout that did not say}); set $variable to another folder for a cache of your own"
    flock $how 9
    say "got the cache's lock after $((SECONDS - waited)) s"
  fi
  [ "$mode" = shared ] || printf '%s\n' "$PWD (pid $$, since $(date '+%H:%M'))" >"$cache/lock"
}
# An exclusive lock becomes a shared one: the cache is made, and others may now read it too.
share_cache() { flock -s 9; }
unlock_cache() { exec 9>&-; }
