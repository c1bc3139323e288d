#pragma once
// "Gerar Arquivos Texto": the period's sold lines in the layout of a market-data firm
// (ExportacaoMercado), zipped beside the text file and sent by FTP under the remote name. The
// FTP address, user and password come from the settings (application "Vesk", section
// "MercadoFtp": Endereco, Usuario, Senha protected), else from CONNECT.DAT of the program
// folder. The window stays responsive while the upload runs; each step is checked and a
// failure is told with its reason (never with the password).

#include <QDate>
#include <QDialog>

class CaixaData;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace net { class TransferenciaFtp; }

class frmGeraTxt : public QDialog {
  Q_OBJECT
 public:
  explicit frmGeraTxt(QWidget* parent = nullptr);

  CaixaData* tdbPed_Data_Ini;
  CaixaData* tdbPed_Data_Fin;
  QRadioButton* optInestra;
  QRadioButton* optCloseUp;
  QLineEdit* tdbCaminho;
  QPushButton* cmdCaminho;
  QPushButton* cmdGerar;
  QPushButton* cmdFechar;
  net::TransferenciaFtp* MyInet;

  // The default text file of the chosen layout, in the program folder's parent.
  QString CaminhoPadrao() const;

 public slots:
  void cmdGerar_Click();
  void cmdCaminho_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void mensagem(const QString& texto, int estilo);
  // Address, user and password of the upload; false (with the reason) when there are none.
  bool enderecoFtp(QString& url, QString& usuario, QString& senha, QString& erro) const;
  bool envia(const QString& arquivo, const QString& remoto, QString& erro);

  QDate dataExportacao_;
  QString empresa_;
};
