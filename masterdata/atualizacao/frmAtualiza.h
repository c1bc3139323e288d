#pragma once
// The server-update windows: one window class serves the agreement-company, product and
// agreement-rule updates, given the data set, its version parameter, the files it fetches and their load.
// The connection file CONNECT.DAT of the program folder names the FTP server, user and
// password; the data set's version file on the server is compared with the version stored in
// parametros (group 9); the update fetches the csv files into the folder TEMP and loads them,
// with the new version, in one transaction.
//
// How the transfers are secured is the installation's choice, in instalacao.ini, section
// [Atualizacao]: TLS = quando-oferecido (the default), exigido or nao (plain FTP);
// Certificado = a PEM file (relative to the ini's folder) of the certificate to trust, or
// ImpressaoDigital = its SHA-256 fingerprint; either makes TLS required.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QCloseEvent;
class QLabel;
class QPushButton;
class clsFSO;
#include "platform/net/TransferenciaFtp.h"

namespace Atualizacao {

struct DefinicaoAtualizacao {
  QString janela;     // frmAtualizaProdutos
  QString titulo;     // the caption
  QString conjunto;   // the data set: the version file is conjunto + ".version"
  QString codigo;     // par_posicao of the version parameter (group 9)
  QStringList arquivos;  // the csv files, fetched in this order
  bool regras = false;   // the rule window: a newer stored version still enables the update
  // Loads the fetched files of the folder inside the update's transaction.
  std::function<void(const QString& pasta)> carga;
};

DefinicaoAtualizacao Conveniadas();
DefinicaoAtualizacao Produtos();
DefinicaoAtualizacao Regras();

// Registers the windows with the program's window factories.
void RegistraFormularios();

// The security of the transfers as instalacao.ini sets it; a value that does not read leaves
// `erro` saying which.
net::SegurancaFtp SegurancaConfigurada(QString& erro);

}  // namespace Atualizacao

class frmAtualiza : public QWidget {
  Q_OBJECT
 public:
  explicit frmAtualiza(Atualizacao::DefinicaoAtualizacao definicao, QWidget* parent = nullptr);
  ~frmAtualiza() override;

  QPushButton* cmdVerArqPr;
  QPushButton* cmdAtuTabPre;
  QLabel* Label1;
  QLabel* lblUltAtualiza;
  QLabel* lblMensagem;
  net::TransferenciaFtp* myInet;

  void cmdVerArqPr_Click();
  void cmdAtuTabPre_Click();
  // True when the three lines were read into the transfer control.
  bool LeArquivoConexao();
  void VerificaVersao();
  // Runs one FTP command and waits for its end while the window stays usable; the error
  // of the command, if any, is kept for the messages.
  void ExecutaComandoFTP(const QString& comando);
  // The folder itself: paths here need no short form.
  QString CaminhoCurto(const QString& pasta) const;
  // True when the update was committed.
  bool AtualizaTabelas();

  const QString& versaoArmazenada() const { return versaoArmazenada_; }
  qint64 versaoDisponivel() const { return versaoDisponivel_; }

 protected:
  // While a check or an update runs the window stays: during a transfer the user is asked
  // whether to cancel it (the window then closes once the routine has stopped); while the
  // files load into the database the close waits for the load's end.
  void closeEvent(QCloseEvent* e) override;

 private:
  // Runs a check or an update as the only one at a time, and closes the window afterwards
  // when a close was put off meanwhile.
  void rodaSozinho(const std::function<void()>& rotina);
  // True (after telling the user) when the user cancelled the transfers.
  bool transferenciaCancelada();
  QString arquivoVersao() const;
  void falhaAtualizacao(const QString& descricao);
  void cancelaAtualizacao();

  Atualizacao::DefinicaoAtualizacao d_;
  clsFSO* fso_;
  QString versaoArmazenada_;     // the parameter's text, read when the window opened
  qint64 versaoDisponivel_ = 0;  // the number of the last version file read
  QString erroFtp_;              // the last error of the FTP commands
  QString pastaTemp_;
  bool ocupado_ = false;         // a check or an update is running: clicks wait for it
  bool transferindo_ = false;    // an FTP command is running
  bool cancelado_ = false;       // the user cancelled the transfers of the running routine
  bool fecharAoTerminar_ = false;  // a close came while busy
  bool perguntando_ = false;     // the close's question is on screen
};
