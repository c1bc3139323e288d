#pragma once
// FrmCadAcesso, the user register: a supervisor looks a login up, creates it, changes its
// password and supervisor flag and deletes it with its rights (usuario_system); and gives the
// login, per company, the access, include, alter and delete rights of each menu tool, lists
// them, lists the logins and copies the rights of one login to another (usuario_acesso).
// While it is open the main window's tool bar is locked.
//
// Passwords are kept as salted hashes (platform/crypto/PasswordHash.h): the password box never
// shows a stored password. In the Oracle dialect a login created here is also a database
// user, and a password change is also made on it (UsuarioOracle.h); on the other dialects the
// login lives in usuario_system alone.
//
// The shell hands in what the window needs of it (setLigacoes) and makes it take part in the
// toolbar protocol without key preview before Form_Load.

#include "platform/db/Recordset.h"
#include "platform/widgets/ToolBar.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMainWindow;
class QPushButton;
namespace widgets { class ListGrid; }

class FrmCadAcesso : public QWidget {
  Q_OBJECT
 public:
  struct Ligacoes {
    std::function<widgets::ToolBar&()> barraPrincipal;  // the main window's tool bar
    std::function<void()> ativaPrincipal;               // the main window's activation
    std::function<QString()> arquivoBotoes;             // the layout file tempbotoes.tb
    std::function<QString()> senhaPadrao;               // stored form of new logins' password
  };
  static void setLigacoes(Ligacoes ligacoes);

  explicit FrmCadAcesso(QWidget* parent = nullptr);
  ~FrmCadAcesso() override;

  // The load: own tool bar from the layout file, main bar locked, companies, the session's
  // login looked up.
  void Form_Load();
  // Sets every tool of every band of the main window's tool bar enabled or disabled.
  void HabilitaMenu(bool habilitado);

  widgets::ToolBar& ActiveBar1() { return bar_; }
  db::Recordset& registrosDireitos() { return rsDireitos_; }
  db::Recordset& registrosUsuarios() { return rsUsuarios_; }

  QGroupBox* Frame2;
  QLineEdit* TdbUserName;
  QLineEdit* TdbSenha;
  QCheckBox* ChkSupervisor;
  QGroupBox* Frame1;
  QLineEdit* TdbName;
  QLineEdit* TdbCategoria;
  QLineEdit* TdbTool;
  QLineEdit* TdbForm;
  QGroupBox* Frame_permissoes;
  QCheckBox* ChkAcesso;
  QCheckBox* ChkIncluir;
  QCheckBox* ChkAlterar;
  QCheckBox* ChkExcluir;
  QPushButton* cmdOk_login;
  QPushButton* cmdCanc_login;
  QPushButton* CmdConsulta;
  QPushButton* CmdDuplicar;
  QPushButton* CmdExcluir;
  QPushButton* CmdUsuarios;
  QGroupBox* FrmDuplicar;
  QComboBox* CmbEmpresa;
  QLineEdit* TdbNovoUsuario;
  QPushButton* CmdDuplOk;
  widgets::ListGrid* DataGrid1;
  widgets::ListGrid* DataGrid2;

 public slots:
  // ---- logins (FrmCadAcesso.cpp)
  // The focus enters the login box: a session that is not a supervisor's loses the window.
  void TdbUserName_GotFocus();
  // Leaving the login box: lookup, and creation when the login has no row. False refuses
  // (the focus stays in the box).
  bool TdbUserName_Validate();
  // Leaving the password box: a typed password that is not the stored one is changed on
  // confirmation. Never refuses.
  bool TdbSenha_Validate();
  void ChkSupervisor_Click();
  void cmdCanc_login_Click();
  void CmdExcluir_Click();

  // ---- rights (FrmCadAcesso_Direitos.cpp)
  void ActiveBar1_ToolClick(const widgets::Tool& ferramenta);
  void ChkAcesso_Click();
  void ChkIncluir_Click();
  void ChkAlterar_Click();
  void ChkExcluir_Click();
  void cmdOk_login_Click();
  void CmdConsulta_Click();
  void DataGrid1_RowColChange();
  void CmdUsuarios_Click();
  void DataGrid2_RowColChange();
  void CmdDuplicar_Click();
  void CmdDuplOk_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  // The common message with its style and title.
  static void mensagem(const QString& texto, const char* estilo, const QString& titulo);
  // The usuario_system row of a login (one marker).
  static QString sqlUsuario();
  // Rolls the connection's transaction back, when one is open, ignoring a failure of it.
  static void desfazTransacao();
  void montaDireitos(QWidget* painel);
  bool criaLogin(const QString& login);
  void habilitaFlags();
  // Opens the rights row of the shown login, the tool and the current company.
  bool abreAcesso(const QString& ferramenta);
  // Sets every column of the working recordset's row from the chosen tool and the flags.
  void preencheAcesso(int acesso, int incluir, int alterar, int excluir);
  void falhaGravacao(const std::exception& e, const QString& lugar);
  // Binds a grid to its recordset opened on the text with the order; the binding reports no
  // row change and leaves no row chosen.
  bool listaGrade(widgets::ListGrid* grade, db::Recordset& rs, const QString& sql, const QVariantList& valores,
                  const QString& ordem);
  void ordenaGrade(widgets::ListGrid* grade, int coluna);

  widgets::ToolBar bar_;
  QMainWindow* barra_ = nullptr;
  db::Recordset rsTrabalho_;
  db::Recordset rsDireitos_;
  db::Recordset rsUsuarios_;
  bool vinculando_ = false;
  bool validando_ = false;
  bool fechando_ = false;
  struct Ordem {
    QString sql;
    QVariantList valores;
    QString prefixo;
    int coluna = -1;
    bool descendente = false;
  };
  Ordem ordem1_, ordem2_;
};
