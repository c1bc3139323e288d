#pragma once
// The laboratory benefit programme's windows: the programme sale window (eligibility, product
// list, pre-authorisation, sale), the product-addition window, the medicines, final values and
// voucher windows, the cancellation window with its status window, and the stand-alone
// confirmation of a stored pre-authorisation. The exchanges are in Trn.h, the product entry
// both entry windows share in EntradaProdutoTrn.h.
//
// The windows that list pre-authorised products (the programme window and the confirmation
// window) are an OrigemTrn: the windows they open write the card, the operator and the
// authorised grid through it, never through the active window.

#include "authorisers/AlvoPrescritor.h"
#include "authorisers/trncentre/EntradaProdutoTrn.h"
#include "authorisers/trncentre/OperadorasTrn.h"
#include "authorisers/trncentre/Trn.h"
#include "platform/db/Recordset.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace widgets { class ListGrid; }

namespace Novartis {

// Set when the cashier confirmed the medicines or the values window; the programme window
// reads it after the pre-authorisation and when it is about to close.
bool& blnTrnConfirmado();

// The authorised-products grid of the programme windows; `qtd` the field of "Qtd Aprv.".
widgets::ListGrid* GradeAutorizadoTrn(QWidget* pai, const char* qtd);
// The station's pre-authorised rows, as the authorised grids list them.
QString SqlAutorizadosTrn();

class OrigemTrn {
 public:
  virtual ~OrigemTrn() = default;
  virtual JanelaTrn janelaTrn() const = 0;
  // Hides the product list (where there is one) and shows the authorised grid bound to the
  // station's pre-authorised rows.
  virtual void mostraAutorizados() = 0;
  // Binds the authorised grid to the rows of the query (a sale's items).
  virtual void vinculaAutorizado(const QString& sql, const QVariantList& p) = 0;
};

// The six entry fields of a window, kept in step with its EntradaProdutoTrn.
struct CamposTelaTrn {
  QLineEdit *tdbCodigo, *tdbDescricao, *tdbQtd, *tdbPBruto, *tdbPorc, *tdbPLiquido;
  void le(EntradaProdutoTrn& e) const;
  void mostra(const EntradaProdutoTrn& e) const;
};

// "Novartis  -  [frmTrnCentre]": the programme sale.
class frmTrnCentre : public QDialog, public OrigemTrn, public AlvoPrescritor {
  Q_OBJECT
 public:
  explicit frmTrnCentre(QWidget* pai = nullptr);
  ~frmTrnCentre() override;

  JanelaTrn janelaTrn() const override;
  void mostraAutorizados() override;
  void vinculaAutorizado(const QString& sql, const QVariantList& p) override;
  QString crmPrescritor() const override;
  QString nomePrescritor() const override;
  void defineNomePrescritor(const QString& nome) override;
  void definePrescritor(const QString& crm, const QString& nome, const QString& uf) override;

  bool Consistir();
  void Env_Eli_Portador();
  QString VerificaMedico();
  void PreAutorizacao();
  void InsertNovos();
  void EfetConf();
  void Vale();
  Q_INVOKABLE void Limpar();
  void InsertProdutos();
  void VerificaProduto();
  void EscolheOperadora();
  void CancelarVenda();
  // Deletes the product list's current row and shows the totals again.
  void ExcluiLinhaSpool();

  QGroupBox *frmCartao, *frmProduto;
  QComboBox* CBox_Ope;
  QLineEdit *tdbCartao, *tdbCPF, *tdbCEP, *tdbCodEstab, *tdbCRM, *tdbNomeMedico, *tdbUF;
  CamposTelaTrn campos;
  widgets::ListGrid *grdSpool, *grdAutorizado;
  QLabel *LBL_VlTotal, *LBL_VlLiq, *LBL_Aguarde;
  QPushButton *BTN_Incluir, *BTN_PreAutorizacao, *BTN_Confirma, *BTN_InsertProds, *BTN_Vale, *BTN_Limpar, *BTN_Cancelar,
      *BTN_Sair;
  bool blnPreAceita = false;
  EntradaProdutoTrn entrada{EntradaProdutoTrn::Destino::Pedido};

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void ativa();
  void aviso(const QString& texto);
  void esvaziaTrabalho();
  void totais(const QString& bruto, const QString& liquido);
  void religaSpool();
  void habilita(QLineEdit* c, bool sim);
  bool tecla(int k);
  bool teclaCampo(QObject* o, int k);
  void saiCampo(QObject* o);
  void mostraAguarde();
  QList<LinhaOperadora> operadoras_;
  db::Recordset rsSpool_, rsAut_;
  QPointer<QWidget> chamador_;
  bool ocupado_ = false, fechado_ = false;
};

// "Inserir Produtos": products added to the pre-authorised request of the opener.
class frmNovartisInsertProdutos : public QDialog {
  Q_OBJECT
 public:
  explicit frmNovartisInsertProdutos(OrigemTrn* origem, QWidget* pai = nullptr);
  void VerificaProduto();
  void InsertProdutos();
  void Limpa();

  CamposTelaTrn campos;
  QLabel* LBL_Aguarde;
  QPushButton *BTN_Incluir, *BTN_Limpar, *BTN_Esc;
  EntradaProdutoTrn entrada{EntradaProdutoTrn::Destino::PreAutorizado};

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;

 private:
  OrigemTrn* origem_;
  bool ocupado_ = false;
};

// The medicines of the current NSU after a pre-authorisation or a sale.
class frmNovartisMedicamentoAut : public QDialog {
  Q_OBJECT
 public:
  explicit frmNovartisMedicamentoAut(OrigemTrn* origem, QWidget* pai = nullptr);
  void tdbSair_Click();
  void BTN_Descartar_Click();

  widgets::ListGrid* grdAutorizado;
  QPushButton *tdbSair, *BTN_Descartar;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  OrigemTrn* origem_;
  db::Recordset rs_;
  bool venda_, avisado_ = false, fechado_ = false;
};

// "Valores Finais - [FrmNovartisValores]".
class FrmNovartisValores : public QDialog {
  Q_OBJECT
 public:
  explicit FrmNovartisValores(const JanelaTrn& janela, QWidget* pai = nullptr);
  void BTN_Confirmar_Click();
  void BTN_Anular_Click();

  QLabel *LBL_RetNSU, *LBL_RetLote, *LBL_RetAut, *LBL_RetCartao, *LBL_RetData, *LBL_RetHora, *LBL_RetVlTotLiq,
      *LBL_RecVlRecTot, *LBL_RetSubs, *LBL_RetPorc;
  QLabel* LBL_Comprovante[16];
  QPushButton *BTN_Confirmar, *BTN_Anular;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;

 private:
  JanelaTrn janela_;
};

// "Benefício - [frmNovartisValeBeneficio]".
class frmNovartisValeBeneficio : public QDialog {
  Q_OBJECT
 public:
  explicit frmNovartisValeBeneficio(const JanelaTrn& janela, QWidget* pai = nullptr);
  void Confirma();
  void Anula();

  QLineEdit *tdbCartao, *tdbVL;
  QComboBox* CBox_Ope;
  QLabel* LBL_Aguarde;
  QPushButton *BTN_Confirma, *BTN_Anula, *BTN_Sair;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  JanelaTrn janela_;
};

// "Novartis - [frmNovartisAnulaVenda]": a programme sale found by NSU and operator, cancelled
// whole or in part.
class frmNovartisAnulaVenda : public QDialog {
  Q_OBJECT
 public:
  explicit frmNovartisAnulaVenda(QWidget* pai = nullptr);
  Q_INVOKABLE void Confirmar();
  Q_INVOKABLE void Limpar();
  Q_INVOKABLE void Procurar();

  QGroupBox* Frame1;
  QComboBox *cbox_Cancelamento, *CBox_Ope;
  QLineEdit* tdbNSU;
  QPushButton *BTN_Consulta, *BTN_Confirmar, *BTN_Limpar, *BTN_Sair;
  QLabel* LBL_Aguarde;
  // Columns 0-10 the sale's fields ("Qtd", 6, can be edited), 11 the mark.
  QTableWidget* grdNvtEfet;
  bool carregado = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void done(int r) override;

 private:
  void aviso(const QString& texto);
  Cancelamento cancelamento() const;
  bool fechado_ = false;
};

// "Status de Cancelamento - [frmNovartisSttCancela]".
class frmNovartisSttCancela : public QDialog {
  Q_OBJECT
 public:
  frmNovartisSttCancela(const QString& tipo, const QString& nsuVenda, QWidget* pai = nullptr);
  void AnulaCanc();

  QLabel *LBL_TipoCancel, *LBL_RetNSU, *LBL_RetNSUCancel, *LBL_RetAut, *LBL_RetCartao;
  QLabel* LBL_IMPRIMIR[13];
  QPushButton *BTN_Anula, *BTN_Retornar;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;
};

// "Novartis Confirma - [frmNovartisConfirma]": a stored pre-authorisation confirmed as a sale.
class frmNovartisConfirma : public QDialog, public OrigemTrn {
  Q_OBJECT
 public:
  explicit frmNovartisConfirma(QWidget* pai = nullptr);
  JanelaTrn janelaTrn() const override;
  void mostraAutorizados() override;
  void vinculaAutorizado(const QString& sql, const QVariantList& p) override;

  void CartaoEnter();
  void InsertNovos();
  void Limpa();
  void EfetConf();

  QGroupBox* Frame1;
  QComboBox* CBox_Ope;
  QLineEdit* tdbCartao;
  QLabel *LBL_NSU, *LBL_Aguarde;
  widgets::ListGrid* grdAutorizado;
  QPushButton *BTN_Confirma, *BTN_Insert, *BTN_Limpar, *BTN_Sair;
  bool blnCartaoAchado = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void done(int r) override;

 private:
  void aviso(const QString& texto);
  db::Recordset rs_;
  bool fechado_ = false;
};

}  // namespace Novartis
