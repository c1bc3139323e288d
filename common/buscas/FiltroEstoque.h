#pragma once
// The stock filter's rules apart from its window: the chart-of-accounts tree built from its
// rows, and the WHERE fragment built from the choice in each of the three dimensions
// (accounts, cost centres, equipment).
//
// The fragment holds nothing typed or read but register codes and whole-number ranges: the
// codes are written as whole numbers (a code that is not one is left out), the ranges are
// whole numbers, and the aliases and columns are the caller's own names. A dimension that
// has both ticked codes and a range tests them together in brackets, so the fragment only
// narrows the caller's conditions.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace FiltroEstoque {

// ---- The chart-of-accounts tree

struct LinhaConta {
  QVariant codigo;  // pc_codigo
  QString descricao;
  QString conta;    // pc_conta, the hierarchical code
};

struct NoConta {
  QString chave;  // level letter ("a" to "e") + pc_conta
  QString texto;  // the significant part of the code, "-", the description
  QString tag;    // pc_codigo as a whole number; empty when it is none
  int nivel = 0;
  int pai = -1;   // index of the parent node in the list; -1 for a root
};

// One node per row of level 1 to 5 (ContaNivel), in the rows' order; other levels are
// left out. A node's parent is the last node of the level above when its code begins with
// that node's part of the code; otherwise (its parent is missing) it becomes a root.
QList<NoConta> MontaContas(const QList<LinhaConta>& linhas);
// The significant width of a code at each level (1 to 5).
int LarguraNivel(int nivel);

// ---- The fragment

struct Escolha {
  QString letra;  // the caller's table alias
  QString campo;  // the caller's column
  bool todos = true;        // the select-all box: the dimension restricts nothing
  QStringList marcados;     // tags of the ticked nodes, in node order
  std::optional<qlonglong> inicial, final;  // the range boxes; empty counts as 0
};

// A register code as a whole number in decimal; nothing when it is not one.
std::optional<QString> Codigo(const QVariant& valor);

// The part of one dimension: "" when it restricts nothing; with ticked nodes
// " and L.C in (...) "; with a range (both bounds other than 0) the joiner and
// "L.C BETWEEN i and f"; with both, " and (L.C in (...)  or  L.C BETWEEN i and f)".
QString Parte(const Escolha& e, const QString& juntaSemLista);
// The whole fragment for accounts, cost centres and equipment; "" or beginning with " and ".
QString Fragmento(const Escolha& contas, const Escolha& centros, const Escolha& equipamentos);

}  // namespace FiltroEstoque
