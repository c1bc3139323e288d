#pragma once
// The screen both product-transfer windows share: the header (number, complement, date,
// seller, nature of operation, payment condition, party), the lists and how they are loaded,
// the party's choice with the nature it selects, the line grid with its total, the search of a
// stored transfer (Procurar) and the key preview. Each window adds its entry line and its
// recording; it names its product code and price boxes through codigoEntrada/precoEntrada.

#include "platform/db/Recordset.h"
#include "platform/vb/Currency.h"
#include "sales/transfers/RegrasTransferencia.h"

#include <QWidget>

class CaixaData;
class CaixaMascara;
class CaixaNumero;
class QComboBox;
class QLabel;
class QLineEdit;
class ZeltoBrumo;
namespace widgets { class ListGrid; }

class TelaTransferencia : public QWidget {
  Q_OBJECT
 public:
  bool Recusada() const { return recusada_; }

  CaixaMascara* tdbNPedido;
  QLineEdit* tdbComplemento;
  CaixaData* tdbData;
  QLineEdit* tdbVend;
  QComboBox* cmbVendedor;
  QComboBox* cmbNatOperacao;
  QLineEdit* tdbCP;
  QComboBox* cmbCondicoes;
  ZeltoBrumo* ucsCliFor;
  QLineEdit* tdbDescricao;
  CaixaNumero* tdbQtd;
  widgets::ListGrid* grdTransferencia;
  QLabel* lblTotal;

  // The working recordset: the lines Procurar found, or the header finishing read.
  db::Recordset adoRSTransf;
  vb::Currency dblTotalTransf;

  // The entry of the nature list to select (see RegrasTransferencia::LocNO).
  int LocNO(QComboBox* caixa, bool outroEstado, const QString& codigo = {}, const QString& complemento = {}) const;

 public slots:
  void Procurar();
  void Atualiza() {}

 public:
  void ucsCliFor_Selecionado();
  void cmbVendedor_Click();
  void cmbCondicoes_Click();

 protected:
  // objectName, caption, grid captions in order (number, code, description, qty, unit, total).
  TelaTransferencia(const QString& nome, const QString& titulo, const QStringList& titulosGrade, QWidget* parent);
  ~TelaTransferencia() override;

  // The sellers, natures and conditions; false when loading stopped (recusada_ when the window
  // must close).
  bool CarregaListas();
  virtual QString codigoEntrada() const = 0;
  virtual QString precoEntrada() const = 0;
  virtual void focoAposParte() = 0;

  // The transfer of the screen's number and complement.
  RegrasTransferencia::Chave chaveTela() const;
  // Code and complement of the chosen nature.
  void naturezaTela(QString& codigo, QString& complemento) const;
  // Opens the lines of `chave` (number and complement; without complement when it is null)
  // into the grid and shows their total; false when the query failed.
  bool MostraLinhas(const RegrasTransferencia::Chave& chave, bool comComplemento = true);
  void MostraTotal();
  void LimpaCabecalho();

  void mensagem(const QString& texto, const char* botoes, const QString& titulo);
  void foco(QWidget* w);

  bool recusada_ = false;
  QString moeda_;
  db::Recordset rsLinhas_;
  // The lines' grid deletes a line in the table itself (the recordset opened for changes).
  bool linhasExcluiveis_ = false;
  QObject* teclas_ = nullptr;
};
