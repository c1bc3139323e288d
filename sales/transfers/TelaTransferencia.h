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
#include <functional>
#include <initializer_list>

class CaixaData;
class CaixaMascara;
class CaixaNumero;
class QComboBox;
class QGridLayout;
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

  // The header both windows lay out above the party: number and complement, date, seller,
  // nature (under its caption), condition.
  QGridLayout* cabecalho(const QString& rotuloNatureza);
  // The entry line: the window's product code box and description, its price box and the
  // quantity.
  QGridLayout* linhaEntrada(QWidget* codigo, QWidget* preco);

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

  // The product filter of the entry line: the code and the description (in upper case) typed,
  // each as a "contains", both when `ambas` (the search window's choice read again).
  void filtroProduto(QString& sql, QVariantList& valores, bool ambas) const;
  // The entry line's product by the code or the description typed: `busca` opens the candidates
  // (through filtroProduto); one is filled by `preenche` with the focus on `focoUnico`; none
  // is told; more open the product search, and its choice read again is filled when it is one
  // row (`soUnico`) or any. True when the product search was opened.
  bool localizaProduto(const std::function<bool(db::Recordset&, bool ambas)>& busca,
                       const std::function<void(db::Recordset&)>& preenche, QWidget* focoUnico, bool soUnico);
  // One check before an include: its status text, whether it fails, what is told and the
  // field that gets the focus (none: the focus stays).
  struct Checagem {
    QString status;
    std::function<bool()> falha;
    QString texto;
    QWidget* campo = nullptr;
  };
  // The checks in order: the first that fails is told (title "Transferência"); false then.
  bool confere(std::initializer_list<Checagem> checagens);
  // The checks both windows make of the header and the entry line's product (`codigo` its box).
  Checagem checaVendedor() const;
  Checagem checaNatureza() const;
  Checagem checaCondicao() const;
  Checagem checaProduto(QWidget* codigo) const;
  Checagem checaCliente() const;

  void mensagem(const QString& texto, const char* botoes, const QString& titulo);
  void foco(QWidget* w);

  bool recusada_ = false;
  QString moeda_;
  db::Recordset rsLinhas_;
  // The lines' grid deletes a line in the table itself (the recordset opened for changes).
  bool linhasExcluiveis_ = false;
  QObject* teclas_ = nullptr;
};
