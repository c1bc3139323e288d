#pragma once
// The list designs of the register windows, by design name: titles, captions, document
// names, bands, headings, fields and their sources. Each register window takes its own.

#include "masterdata/cadastro/Membro.h"

#include <QStringList>

namespace Cadastro {

// The design of that name; an empty design (no name) for a name not known.
DesenhoLista ListaCadastro(const QString& nome);
// Every design name known, in no particular order.
QStringList NomesListas();

}  // namespace Cadastro
