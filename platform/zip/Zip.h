#pragma once
// A zip writer over QuaZip: files into a new archive (replacing an old one), each under its
// own file name, deflated; and the names an archive holds.

#include <QString>
#include <QStringList>

namespace zip {

// Writes `arquivo` with the files given; false with the reason in `erro` when a file cannot be
// read or the archive cannot be written (no archive is then left).
bool Compacta(const QString& arquivo, const QStringList& arquivos, QString& erro);

// The names of the files the archive holds; empty when it cannot be read.
QStringList Conteudo(const QString& arquivo);

}  // namespace zip
