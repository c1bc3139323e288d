#pragma once
// Archives held in memory: every entry of an archive read with its bytes, and a new archive written
// from entries in the order given, each deflated or stored as it asks (the documents of word
// processors want some entries stored, and first).

#include <QByteArray>
#include <QList>
#include <QString>

namespace zip {

struct Entrada {
  QString nome;
  QByteArray dados;
  bool armazenada = false;  // stored without compression
};

// Reads every file entry of `arquivo`; false with the reason in `erro` when it is missing or is not
// a zip archive.
bool LeEntradas(const QString& arquivo, QList<Entrada>& entradas, QString& erro);

// Writes `arquivo` (replacing an old one) with the entries in order; false with the reason in
// `erro`, and then no archive is left.
bool GravaEntradas(const QString& arquivo, const QList<Entrada>& entradas, QString& erro);

}  // namespace zip
