#!/bin/sh
# Installs a staged program update once the till has ended, then starts the till again.
# Started detached by the till: aggiorna.sh PID STAGING PROGRAM_DIR PROGRAM LOG
# The staging folder holds the archive already verified and unpacked by the till.
pid=$1 staging=$2 cartella=$3 programma=$4 log=$5

scrivi() { printf '%s %s\n' "$(date '+%Y-%m-%d %H:%M:%S')" "$*" >>"$log"; }

if [ $# -ne 5 ] || [ ! -d "$staging" ] || [ ! -d "$cartella" ]; then
  scrivi "aggiornamento non eseguito: argomenti non validi"
  exit 2
fi

scrivi "attesa della chiusura del programma (pid $pid)"
# The till ends by itself once its windows close; a till that stays up for ten minutes keeps its
# old files rather than having them replaced under it.
attese=0
while kill -0 "$pid" 2>/dev/null; do
  attese=$((attese + 1))
  if [ "$attese" -gt 3000 ]; then
    scrivi "aggiornamento non eseguito: il programma non si è chiuso"
    exit 1
  fi
  sleep 0.2
done

# What the update replaces is kept first, so that a copy failing half way can be undone.
precedente="$staging.precedente"
rm -rf "$precedente"
if ! mkdir -p "$precedente" || ! cp -R -p "$cartella"/. "$precedente"/; then
  rm -rf "$precedente"
  scrivi "aggiornamento non eseguito: copia di sicurezza di $cartella non riuscita"
# -p: a replaced file takes the new one's mode, so the new program is executable.
elif cp -R -p "$staging"/. "$cartella"/; then
  rm -rf "$staging" "$precedente"
  scrivi "programma aggiornato in $cartella"
else
  # Entries the update added go, every replaced file gets its old content back.
  (cd "$staging" && find . -mindepth 1 -depth -exec sh -c '
    precedente=$1 cartella=$2
    shift 2
    for voce; do
      [ -e "$precedente/$voce" ] || [ -L "$precedente/$voce" ] || rm -rf "$cartella/$voce"
    done' sh "$precedente" "$cartella" {} +)
  if cp -R -p "$precedente"/. "$cartella"/; then
    rm -rf "$precedente"
    scrivi "errore nella copia dei file in $cartella: ripristinati i file precedenti"
  else
    scrivi "errore nella copia dei file in $cartella: file precedenti in $precedente"
  fi
fi

cd "$cartella" || exit 1
nohup "$programma" >/dev/null 2>&1 &
scrivi "programma riavviato (pid $!)"
