#pragma once
// The reader of the update-description file.

#include <QString>
#include <QStringList>

namespace Zelto_Upd_Common {

// Six texts: slots 1 to 5 hold the first five lines of the file at `caminho`, slot 0 stays
// empty. A missing file, a file of fewer than five lines or a read error give six empty texts.
QStringList LeArquivoAtualiza(const QString& caminho);

// The lines of a text file (Windows-1252 or UTF-8; CR LF, LF or CR line ends); nothing when
// the file cannot be read.
QStringList LeLinhas(const QString& caminho, bool* ok = nullptr);

}  // namespace Zelto_Upd_Common
