#pragma once
// The government pharmacy programme's windows: the programme sale window, the review of the
// authorised medicines, the reversal, the query of confirmed authorisations and the
// physician search. The exchanges themselves are in FPopular.h.

#include "authorisers/AlvoPrescritor.h"
#include "platform/db/Recordset.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
namespace widgets { class ListGrid; }

// "Medicamentos Autorizados e não Autorizados pela Farmácia Popular".
class frmFarmaciaPopularMedicamentosAutorizados : public QDialog {
  Q_OBJECT
 public:
  explicit frmFarmaciaPopularMedicamentosAutorizados(QWidget* pai = nullptr);
  // The last choice (confirm true); kept over openings, as the window's flag is.
  static bool escolha;
  void tdbSair_Click();
  void BTN_Descartar_Click();
  // Deletes the grid's current row and recounts.
  void ExcluiLinha();
  void Recarrega();

  widgets::ListGrid* grdAutorizado;
  QLabel *lblTotal, *Label1;
  QPushButton *tdbSair, *BTN_Descartar;

 protected:
  void done(int r) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void totaliza(const QString& prefixo, bool soPositivos);
  db::Recordset rs_;
  bool fechado_ = false;
};

// "Consulta Médico": the physicians by CRM and name, the chosen one written to the caller.
class frmFarmarciaPopularConsMedico : public QDialog {
  Q_OBJECT
 public:
  explicit frmFarmarciaPopularConsMedico(AlvoPrescritor* alvo, QWidget* pai = nullptr);
  void Procura();
  // A click on the row: writes it to the caller and closes (nothing on an empty list).
  void grdMedico_Click();

  QLineEdit *tdbCRM, *tdbNomeMedico;
  widgets::ListGrid* grdMedico;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void lista(const QString& crm, const QString& nome);
  AlvoPrescritor* alvo_;
  db::Recordset rs_;
};

// "Consulta Código Gerado pelo DataSus": confirmed authorisations by date and order number.
class frmFarmaciaPopularConsDataSus : public QDialog {
  Q_OBJECT
 public:
  explicit frmFarmaciaPopularConsDataSus(AlvoDataSus* alvo, QWidget* pai = nullptr);
  void Procurar();
  void Limpa();
  void grdConsEstorno_Click();

  QLineEdit *tdbNPedido, *tdbData;
  QPushButton* BTN_Filtrar;
  widgets::ListGrid* grdConsEstorno;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;

 private:
  AlvoDataSus* alvo_;
  db::Recordset rs_;
};

// "Estorno de Medicamentos da Farmácia Popular".
class frmFarmaciaPopularEstorno : public QDialog, public AlvoDataSus {
  Q_OBJECT
 public:
  explicit frmFarmaciaPopularEstorno(QWidget* pai = nullptr);
  void defineDataSus(const QString& codigo) override;
  void Estornar();
  void Limpa();
  void LimpaArqRetorno();
  void BTN_ConsCodDataSus_Click();
  void AbreConsulta();

  QLineEdit *tdbLogin, *tdbSenha, *tdbDataSus;
  widgets::ListGrid* grdMedicamentos;
  QLabel* LBL_VlDesc;
  QPushButton *BTN_ConfEstorno, *BTN_ConsCodDataSus, *BTN_Fechar;
  QString sCNPJ;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void listaCodigo(const QString& sql, const QVariantList& p, const QString& prefixo);
  db::Recordset rs_;
};

// "Famácia Popular - [frmFarmaciaPopular]": the programme sale.
class frmFarmaciaPopular : public QDialog, public AlvoPrescritor {
  Q_OBJECT
 public:
  explicit frmFarmaciaPopular(QWidget* pai = nullptr);

  QString crmPrescritor() const override;
  QString nomePrescritor() const override;
  void defineNomePrescritor(const QString& nome) override;
  void definePrescritor(const QString& crm, const QString& nome, const QString& uf) override;

  bool Consistir();
  void PreAutorizacao();
  void ConfirmaAutorizacao();
  void InserirProdutoTabela();
  void VerificaProduto();
  void VerificaMedico();
  void Limpa();
  void LimpaArqRetorno();
  // Deletes the request grid's current row and recounts.
  void ExcluiLinhaGrade();
  void Ativa();

  QLineEdit *tdbLogin, *tdbSenha, *tdbCPF, *tdbCRM, *tdbNomeMedico, *tdbData, *tdbUF, *tdbCodigo, *tdbDescricao, *tdbQtd,
      *tdbPreco, *tdbPosologia, *tdbNPedido;
  widgets::ListGrid* grdSpool;
  QLabel *lblTotal, *LBL_VLDesc, *lblMensagem;
  QPushButton *BTN_CONFIMAR, *BTN_PreAut, *BTN_Estorno, *BTN_Fechar, *btnInserir;

  QString sCaminhoEnv, sCaminhoRet, sCNPJ, sDataSus;
  QString sPendente = QStringLiteral("N"), sPreAutorizado = QStringLiteral("N");

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void done(int r) override;

 private:
  bool tecla(int k);
  bool teclaCampo(QLineEdit* campo, int k);
  void saiCampo(QLineEdit* campo);
  void religa();
  void rotulos(const QString& espacos, bool comBruto, bool recomputa);
  void progresso(const QString& texto);
  void leLoginSenha();
  QPointer<QWidget> chamador_;
  db::Recordset rs_;
  bool ocupado_ = false;
  bool fechado_ = false;
};
