#pragma once
// The built-in catalogue of parameter rows (data file catalogo.tsv, compiled in as the
// resource ":/parametros/catalogo.tsv") and its merge into the table parametros.

#include <QString>
#include <QVector>

namespace Catalogo {

// One catalogue row: the eight cells of the merge plus its place, the kind of its default
// and the name of its key in ParamChaves.h.
struct Linha {
  int ordem = 0;        // place in the merge, from 1
  short tabela = 0;     // par_tabela
  QString posicao;      // par_posicao; in the model it may hold {empresa} and {estab}
  QString estacao;      // par_estacao, "GERAL"
  QString padrao;       // the value stored when the row is added; empty = Null
  QString tipoPadrao;   // "" literal, "caminho" path under the program folder, "instalacao" setting
  QString coment;       // par_coment; in the model it may hold {empresa}, {empresa2}, {estab}
  short seq = 0;        // par_seq
  QString modulo;       // par_modulo, the editor tab
  QString obs;          // par_obs, the help text
  QString nome;         // name of the key in ParamChaves.h

  // The release password: stored as a password hash.
  bool segredo() const { return tipoPadrao == QLatin1String("instalacao"); }
};

// Resource path of the data file.
inline constexpr char kRecurso[] = ":/parametros/catalogo.tsv";

// The rows as the data file holds them, templates unresolved. Read from the resource, or
// from the file beside this source when the build has not compiled the resource in.
// Raises vb::Error when the file is missing or malformed.
QVector<Linha> Modelo();
// Parses the text of a data file (what Modelo reads); raises vb::Error naming the line.
QVector<Linha> Interpreta(const QByteArray& texto);

// The rows for one company and establishment: codes and captions filled in ("11" + company
// + establishment, captions with the company in two digits), path defaults resolved from
// the program folder, the release password from the installation settings.
QVector<Linha> Monta(short empresa, short estab);

// Brings parametros in line with the rows, on cnnBanco, in one transaction: a missing
// "GERAL" row is added with its default (Null when empty; the release password hashed),
// an existing one gets the row's caption, help text, order and module when they differ
// and keeps its value (a release password still stored in clear is replaced by its hash).
// Last, every row of group 2 gets the module "IMPRESSORA". Status text and progress bar
// follow the work. False when a statement failed: everything is rolled back, the user has
// seen one message and the error log has the entry.
bool Mescla(const QVector<Linha>& linhas);

// The editor's merge: Mescla of Monta(intEmpresa, intEstab).
bool Cria_Param();

}  // namespace Catalogo
