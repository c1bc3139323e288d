#pragma once
// The kit the windows are built with: controls created under the control's name, label and
// field rows in a grid, column tables for the list grid, the named number boxes the entry
// rules read and write, the money and quantity formats, the scrolling page and the key
// preview. Each builder takes the parent the window gives (none: the layout adopts it), so
// the focus order stays the order the window builds its controls in.

#include "platform/vb/Currency.h"
#include "platform/widgets/GridLayout.h"

#include <QHash>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <functional>
#include <initializer_list>

class CaixaMascara;
class CaixaNumero;
class QCheckBox;
class QRadioButton;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace widgets {

// The display formats of money and quantities on the sale windows.
inline constexpr const char* kFormatoMoeda = "###,###,##0.00";
inline constexpr const char* kFormatoQtde = "###,###,##0.000";

// A control under the control's name.
template <class T>
T* Nomeado(T* w, const char* nome) {
  w->setObjectName(QString::fromLatin1(nome));
  return w;
}
// The same with a tool tip.
template <class T>
T* Nomeado(T* w, const char* nome, const QString& dica) {
  w->setToolTip(dica);
  return Nomeado(w, nome);
}
template <class T>
T* Novo(const char* nome, QWidget* pai = nullptr) {
  return Nomeado(new T(pai), nome);
}
QLabel* Rotulo(const char* nome, const QString& texto, QWidget* pai = nullptr);
QPushButton* Botao(const char* nome, const QString& texto, QWidget* pai = nullptr, const QString& dica = {});
// A button that Enter does not press when it has the focus in a dialog (not auto-default).
QPushButton* BotaoSemPadrao(const char* nome, const QString& texto, QWidget* pai = nullptr, const QString& dica = {});
QComboBox* Combo(const char* nome, QWidget* pai = nullptr, const QString& dica = {});
QCheckBox* Marca(const char* nome, const QString& texto, QWidget* pai = nullptr, const QString& dica = {});
QRadioButton* Opcao(const char* nome, const QString& texto, QWidget* pai = nullptr, bool marcada = false);
QGroupBox* Quadro(const char* nome, const QString& titulo, QWidget* pai = nullptr);
CaixaMascara* Mascara(const char* nome, const QString& mascara, QWidget* pai = nullptr);

// A row of buttons pushed to the right.
QHBoxLayout* LinhaBotoes(std::initializer_list<QWidget*> botoes);

// A value a cashier reads from a step away (a sale's total, its change), and its label: in
// large bold type.
void EmDestaque(std::initializer_list<QWidget*> widgets);

// A window of many stacked frames made to fit a 768-pixel screen: every layout in it keeps this
// much room (pixels) above and below its contents and between its rows; sideways as it was.
void CompactaNaAltura(QWidget* janela, int folga = 3);

// Gives the focus to an enabled control.
void Foca(QWidget* w);

// "Enter moves on" for a window's event filter: a press of Return or Enter (either keyboard's)
// moves the focus to the window's next field, as Tab does there; true when it did (the filter
// then consumes the key).
bool EnterAvanca(QWidget* janela, const QEvent* e);

// Label and field pairs laid out in rows of a grid, `porLinha` pairs a row: a pair that does
// not fit the row starts the next one; the label (none when empty) is the field's buddy.
class FaixaCampos {
 public:
  FaixaCampos(QGridLayout* g, int porLinha) : g_(g), porLinha_(porLinha) {}
  void operator()(const QString& rotulo, QWidget* w, int largura = 1);
  // The next pair starts a row.
  void quebra();
  // A widget across the whole row.
  void inteira(QWidget* w);

 private:
  QGridLayout* g_;
  int porLinha_;
  int linha_ = 0, col_ = 0;
};

// A named label at (linha, col) of the grid, the field it names beside it.
QLabel* RotuloECampo(QGridLayout* g, int linha, int col, const char* nome, const QString& texto, QWidget* campo);

// A list grid's columns from a table: field, caption, width, hidden.
struct ColunaTabela {
  const char* campo;
  const char* titulo;
  int largura = 0;
  bool oculta = false;
};
LayoutGrade ColunasDe(std::initializer_list<ColunaTabela> colunas);
// The same from parallel lists of `n` fields and captions.
LayoutGrade ColunasDe(const char* const* campos, const char* const* titulos, int n);

// The number boxes of a window by name, as the entry rules address them.
class NumerosNomeados {
 public:
  // A number box in the format; the largest magnitude and negatives as given (the box's own
  // defaults when not given).
  CaixaNumero* cria(QWidget* pai, const char* nome, const char* formato = kFormatoMoeda, double maximo = 0,
                    bool negativos = true);
  CaixaNumero* caixa(const QString& nome) const { return caixas_.value(nome); }
  // The box's value, 0 when it is empty, refused or there is no such box.
  vb::Currency valor(const QString& nome) const;
  // The box's "Tag" (the unit the last lookup kept with it); invalid without the box.
  QVariant tag(const QString& nome) const;
  // Each box's change of value calls `mudou` with the box's name.
  void aoMudar(QObject* contexto, std::function<void(const QString&)> mudou);

 private:
  QHash<QString, CaixaNumero*> caixas_;
};

// A page that scrolls when the window is smaller than it, and asks for its whole size.
class PaginaRolante : public QScrollArea {
 public:
  explicit PaginaRolante(QWidget* pagina);
  QSize sizeHint() const override;
};

// The key preview of a window: every key pressed in the window (or in one of its fields)
// reaches `tecla` once, before the focused field, the event climbing the parents not counted
// again; `tecla` answers whether the key was consumed (the field then does not get it).
class TeclasJanela : public QObject {
 public:
  TeclasJanela(QWidget* janela, std::function<bool(QKeyEvent*)> tecla);
  ~TeclasJanela() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QPointer<QWidget> janela_;
  std::function<bool(QKeyEvent*)> tecla_;
  QKeyEvent* ultimo_ = nullptr;
  QPointer<QWidget> ultimoReceptor_;
};

}  // namespace widgets
