#pragma once
// The writing both archive writers share: a new archive written beside the old one and put in
// its place only when whole.

#include <QString>
#include <functional>

class QuaZip;

namespace zip {

// Writes `arquivo` through a partial file beside it: `entradas` adds the entries to the open
// archive, false (with the reason in `erro`) ending the writing. The old archive is replaced
// only once the new one is whole; on a failure no archive and no partial file are left.
// `descricao` names the archive in the messages ("arquivo compactado", "arquivo").
bool GravaArquivo(const QString& arquivo, const QString& descricao, QString& erro,
                  const std::function<bool(QuaZip&)>& entradas);

}  // namespace zip
