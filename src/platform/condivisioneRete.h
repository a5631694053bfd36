#pragma once

#include <QString>

#include <optional>

// A server share path "\\host\share\rest" mapped onto the folder where the share is mounted:
// VESK_SHARE_ROOT (default /mnt) followed by host/share/rest.
struct PercorsoCondiviso {
    QString host;      // what is pinged to tell whether the server answers
    QString percorso;  // the local path of the mounted share
};

// No value when the text is not a UNC path with a host and a share, or when a part of it would
// climb out of the share ("." or "..").
std::optional<PercorsoCondiviso> risolviPercorsoUnc(const QString& percorsoUnc);
