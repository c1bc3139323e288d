#pragma once
// The parameter editor "Parametrização do Sistema": fourteen tabs, one grid per module,
// the help popup and the edit frame that writes one value back.
//
// The shell opens it for the tool btnGeralParam with FrmParametros::Abre: a window already
// open comes back as it is (no second merge); a new one has run its load (the catalogue
// merge included) and comes back only when the load succeeded. Abre sets objFormAtivo. For
// a new window the shell adds it to its MDI area, calls IncluiJanela and AjustaTela, and
// shows it; on activation it calls AtivaBotoes (the window's "Tag" property is "NNNNNN"),
// routes key releases to ExecutaBotao, and calls RetiraJanela when the window goes.

#include "common/parametros/EdicaoParametros.h"
#include "common/parametros/Impressoras.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QToolButton;
class ParametrosModel;
namespace widgets { class ColunasAoConteudo; }

class FrmParametros : public QWidget {
  Q_OBJECT
 public:
  using FonteImpressoras = std::function<EdicaoParametros::ListaImpressoras()>;

  explicit FrmParametros(QWidget* parent = nullptr);
  ~FrmParametros() override;

  // The editor loaded and not yet closed, or nullptr.
  static FrmParametros* Aberta();
  // btnGeralParam: the open editor, or a new one after its load; nullptr when that load
  // failed (the window is gone). *nova tells whether the window is new. Sets objFormAtivo.
  static FrmParametros* Abre(QWidget* parent = nullptr, bool* nova = nullptr);

  // Load: size from the settings, catalogue merge, printer list, the fourteen tabs. False
  // when the merge failed: the window must not be shown.
  bool Form_Load();

  // Where the printer list comes from (tests replace it).
  void setFonteImpressoras(FonteImpressoras f) { fonteImpressoras_ = std::move(f); }

  QTableView* grade(int aba) const;
  ParametrosModel* modelo(int aba) const;
  // The row the edit frame is open on.
  const std::optional<EdicaoParametros::Linha>& linhaEditada() const { return editada_; }

  QSize sizeHint() const override { return tamanho_; }

  // Controls, named as the window's controls.
  QTabWidget* TabParametros = nullptr;
  QGroupBox* fraCont = nullptr;
  QLineEdit* tdbConteudo = nullptr;
  QComboBox* cboEscolhe = nullptr;
  QToolButton* imgGeralC = nullptr;
  QToolButton* imgGeralG = nullptr;
  QFrame* fraTeste = nullptr;
  QPlainTextEdit* lblObs = nullptr;
  QToolButton* imgFechar = nullptr;

 public slots:
  // Mouse button pressed over a grid, pos in its viewport: help popup, value-column position.
  void Grid_MouseDown(int aba, const QPoint& pos);
  // Click on a grid cell: a click in "Conteúdo" opens the edit frame for that row.
  void Grid_Click(int aba, const QModelIndex& indice);
  void imgGeralG_Click();
  // File choice through the modal service: the dialog "cdConfig_impres" starts in the
  // folder of 0/"27"; a chosen file goes into the text box, unsaved.
  void imgGeralC_Click();
  void imgFechar_Click();
  void TabParametros_Click();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  struct Grade {
    QTableView* view = nullptr;
    ParametrosModel* modelo = nullptr;
    QSortFilterProxyModel* proxy = nullptr;
    // Each column as wide as its heading and texts; the comment takes what the others leave.
    std::shared_ptr<widgets::ColunasAoConteudo> larguras;
  };

  void montaTela();
  void montaFrames();
  void restauraTamanho();
  void mostraNaJanela(QWidget* w, int x, int y);
  void fechaEdicao();

  QVector<Grade> grades_;
  std::optional<EdicaoParametros::Linha> editada_;
  bool comLista_ = false;  // the frame edits with the printer list
  int yConteudo_ = 0;      // window y below the row last pressed in the value column
  QSize tamanho_;
  FonteImpressoras fonteImpressoras_;

  static QPointer<FrmParametros> aberta_;
};
