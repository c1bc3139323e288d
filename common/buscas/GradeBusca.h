#pragma once
// What the product search windows share: the classification lists with their code boxes,
// the filter code of a code box, and the result grid with its formatted value columns.

#include "common/buscas/ConsultaProdutos.h"

#include <QStyledItemDelegate>
#include <memory>
#include <optional>

class QComboBox;
class QGridLayout;
class QWidget;
class QLineEdit;
namespace db { class Recordset; }
namespace widgets { class ListGrid; }

namespace Buscas {

// One classification list: the register's table and columns, the status text shown while it
// is read, its list and the code box beside it.
struct ListaClassificacao {
  const char* status;
  const char* tabela;
  const char* codigo;
  const char* descricao;
  const char* desabilitado;
  QComboBox* lista;
  QLineEdit* caixa;  // set to "0" when filled; may be null
};

// The company's enabled rows of every list, each list's ordered by description, in one
// statement (to go with other reads: abreLeituras); then each list filled from its rows (the
// description as the text, the code as the item data), none selected, and its box with "0".
db::Connection::Leitura LeituraListas(const QList<ListaClassificacao>& listas);
void PreencheListas(const QList<ListaClassificacao>& listas, const QVector<QVariantList>& linhas);
// Choosing an entry writes its code into the box; leaving the box selects the entry of the
// box's number (none when no entry has it).
void LigaCaixaLista(QLineEdit* caixa, QComboBox* lista);
// Lays the department, class, subclass and collection pairs (label, code box, list) two to a
// row from grid row `linha` on, each box tied to its list.
void PoeParesClassificacao(QGridLayout* grade, QWidget* pai, int linha, QLineEdit* depto, QComboBox* deptos,
                           QLineEdit* classe, QComboBox* classes, QLineEdit* subc, QComboBox* subcs,
                           QLineEdit* colecao, QComboBox* colecoes);

// The code a filter box restricts to: none when the box is empty or holds "0".
std::optional<int> CodigoFiltro(const QLineEdit* caixa);

// Values shown as "#,##0.00", right-aligned; an empty value stays empty.
class FormatoValor : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The text shown for a value.
  static QString Texto(const QVariant& valor);

 protected:
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;
};

// Opens the statement (which ends in its order by, a total order) into rs and binds it to the
// grid a page of `porPagina` rows at a time: the first page shown as soon as it is read, the
// next ones read as the user goes down the grid. On an engine without limit and offset the
// whole result is read at once. False when the first page cannot be read (told by
// abretabela); a later page that cannot be read is told likewise and ends the reading.
// `forma`, when given, is the statement of one page (the same rows in the same order).
bool MostraPaginada(db::Recordset& rs, widgets::ListGrid* grade, const QString& sql, const QVariantList& valores,
                    int porPagina = 100, const Pagina& forma = {});

// Opens the statement into a new result and shows it in the grid with the statement's columns,
// the columns from `primeiraFormatada` (counted from 0) on formatted; the previous result is
// replaced only when the new one opens. Read a page at a time (MostraPaginada). False when it cannot be opened (told by abretabela).
bool MostraConsulta(const Consulta& c, widgets::ListGrid* grade, std::unique_ptr<db::Recordset>& rs, int primeiraFormatada);

}  // namespace Buscas
