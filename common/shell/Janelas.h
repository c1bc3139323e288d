#pragma once
// Window helpers shared by every window: the window list of the main window, placement,
// clearing of entry fields, code lookups in combo and list boxes, the company selectors,
// and the product filter dialog.

#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class QWidget;
namespace db { class Connection; }
namespace widgets { class ToolBar; }

// The company selector that register, price and invoice windows carry under the name
// "quadelresa": AtualizaSeletorEmpresa hands it the connection, the dialect flag and the
// current company.
class SeletorEmpresa {
 public:
  virtual ~SeletorEmpresa() = default;
  virtual void setConexao(db::Connection* conexao) = 0;
  virtual void setESQL(bool sqlServer) = 0;
  virtual void setCodigo(short empresa) = 0;
};

namespace Janelas {

// The style value of window-list and establishment entries.
constexpr int kEstiloEntrada = 1;

// Adds the window's entry to the window list band "bndJanelas" (named after the window,
// captioned with its caption now) and notes the window as loaded.
void IncluiJanela(QWidget* janela);
// Removes the window's entry (the first of its name); never raises.
void RetiraJanela(QWidget* janela);
void RetiraJanelaPorNome(const QString& nome);
// While the window list holds no window, the record and navigation tools are disabled (the
// next window's activation sets them again); RetiraJanela does it when the last one goes.
// Never raises.
// The record and navigation tools, which act on the active window.
const QStringList& FerramentasDeJanela();
void DesabilitaSemJanela(widgets::ToolBar& bar);
// Centres the window horizontally at the top of the MDI area (a child) or of the screen's work
// area (a window of its own, placed by its frame, below the main window's menu and tool bar
// where it fits there), shrunk to the area as far as its layout lets it.
void AjustaTela(QWidget* janela);
// The frame of a window of its own: `cliente` (at least `minimo`) with its frame `moldura`,
// inside `area`, centred horizontally at its top, or at `topoLivre` (the top of the main
// window's client area) when the window fits below it at its smallest.
QRect PosicaoMoldura(const QRect& area, const QSize& cliente, const QSize& minimo, const QMargins& moldura,
                     int topoLivre);
// Empties every entry control of the window (texts, numbers, check and option boxes, combo
// and list selections); grids and labels keep their contents.
void LimpaCampos(QWidget* janela);
// The index of the first entry whose item data is the code; -1 when absent.
short BuscaItemDataCombo(const QComboBox* caixa, int codigo);
short BuscaItemDataLista(const QListWidget* lista, int codigo);
// Hands every loaded window's company selector "quadelresa" the session's connection, the
// dialect flag and the current company; windows without one are skipped.
void AtualizaSeletorEmpresa();
// Shows the program's one product filter dialog "frmFiltraProdutos" (made by its factory at
// the first call and kept) with the two aliases and returns its condition (String_Filtra),
// empty when cancelled or when the dialog is not built.
QString FiltraProdutos(const QString& aliasDetalhe, const QString& aliasProduto);

}  // namespace Janelas
