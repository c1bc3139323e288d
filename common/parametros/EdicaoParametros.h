#pragma once
// What the parameter editor does with the table, without the window: its fourteen tabs,
// the rows of one tab, the text shown for a value and the save of a new value.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace EdicaoParametros {

// One tab of the editor.
struct Aba {
  QString caption;    // "Geral"
  QString grade;      // objectName of its grid, "GrdGeral"
  QString container;  // objectName of its page, "ContainerGEral"
  QString modulo;     // par_modulo of its rows, "GERAL"
};
// The fourteen tabs by index.
const QVector<Aba>& Abas();
// The index of the tab of a module; -1 for none.
int IndiceAba(const QString& modulo);
// The modules in the order the load opens them.
const QStringList& OrdemCarga();
// The tab whose value is chosen from the printer list.
inline constexpr int kAbaImpressora = 13;

// One stored row as the editor lists it; (tabela, posicao, estacao) is its key.
struct Linha {
  short tabela = 0;
  QString posicao;
  QString estacao;
  QVariant descricao;  // Null when not filled in
  QString coment;
  QVariant seq;
  QString modulo;
  QString obs;

  QString rotulo() const { return QString::number(tabela) + "/" + posicao; }
  bool mesmaChave(const Linha& o) const { return tabela == o.tabela && posicao == o.posicao && estacao == o.estacao; }
};

// The rows of one module, of every station, by par_seq. False when the look-up could not
// be opened (abretabela has told the user).
bool LeModulo(const QString& modulo, QVector<Linha>& linhas);
// The row with that key as stored now; false when it is gone or cannot be read.
bool LeLinha(short tabela, const QString& posicao, const QString& estacao, Linha& linha);

// True for the release password, whose value is never shown.
bool Secreto(const Linha& linha);
// Column "Conteúdo": the value, or a fixed mask for the release password when it is set.
QString TextoExibido(const Linha& linha);
// What the edit frame starts with: the value (empty for Null); empty for the password.
QString TextoParaEditar(const Linha& linha);

// Writes the text as the value of the row with the key of linha, and nothing else; an
// empty text is stored as Null. Needs a supervisor. The release password is stored as its
// hash, and an empty text leaves it as it is. False after a message when refused, when the
// row is gone or when the write failed.
bool GravaValor(const Linha& linha, const QString& texto);

}  // namespace EdicaoParametros
