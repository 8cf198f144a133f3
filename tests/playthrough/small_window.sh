# Sourced by the play-through runners with the game options of a run: sets `window` to a small window
# size unless the options give one or run headless. The frames drawn serve only the screenshots, and a
# software renderer on a small CI machine would spend most of a run drawing full-size frames; scripted
# pointer positions are in canvas units, so they land on the same spots at any size.
window=(--window 640x360)
for option in "$@"; do
  case "$option" in --window | --headless) window=() ;; esac
done
