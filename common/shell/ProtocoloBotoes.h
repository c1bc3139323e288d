#pragma once
// The toolbar protocol: the contract between the main window's tool bar, the function keys
// and the active window (objFormAtivo).
//
// ---- The window side (every register and sale window implements it)
//
// A window is a QWidget subclass with Q_OBJECT whose objectName is the window's name
// ("frmvenVendas"). It offers the record operations that apply to it as invokable methods
// without arguments, found by name; an operation it does not declare is "not offered":
//
//   class frmcadDepartamento : public QWidget {
//     Q_OBJECT
//    public:
//     frmcadDepartamento() {                         // the load
//       setObjectName("frmcadDepartamento");
//       setWindowTitle("Departamentos");
//       setProperty("Tag", "SSSSSN");                // optional, see below
//       ... open rs ...
//       ProtocoloBotoes::Participa(this, &rs);       // window list, centring, keys, activation
//       ProtocoloBotoes::BotoesNavegacao(rs);
//       rs.Eof() ? Limpar() : Display();
//     }
//     Q_INVOKABLE void Incluir();    Q_INVOKABLE void Atualiza();  Q_INVOKABLE void Excluir();
//     Q_INVOKABLE void Limpar();     Q_INVOKABLE void Procurar();  Q_INVOKABLE void Consultar();
//     Q_INVOKABLE void Imprimir();   Q_INVOKABLE void ImpMat();
//     Q_INVOKABLE void Primeiro() { ProtocoloBotoes::regprimeiro(rs); }   // and Anterior,
//     Q_INVOKABLE void Display();    // shows the current row, then BotoesNavegacao(rs)
//   };
//
// Operations may raise vb::Error; the router treats a raised error like an operation not
// offered. The window's "Tag" property (a dynamic or declared QString property) holds up
// to six letters for update, delete, include, clear, search and query: "N" disables that
// tool; a missing letter or no Tag leaves it enabled.
//
// Participa(window, recordset) does the protocol's chores: IncluiJanela and AjustaTela now;
// on activation objFormAtivo = window, AtivaBotoes and (with a recordset) BotoesNavegacao;
// when the window closes RetiraJanela and objFormAtivo = none; and, unless told otherwise,
// key preview: every key pressed in the window goes first to ExecutaBotao, and a key the
// router consumed (or whose tool is disabled) never reaches the controls.
//
// ---- The bar side
// The routines work on the main window's tool bar (Menu::Barra()), the session globals
// objFormAtivo, blnSupervisor, strUsuario and intEmpresa, and the rights rows of
// usuario_acesso.

#include <QString>

class QWidget;
namespace db { class Recordset; }

namespace ProtocoloBotoes {

// Windows-style key codes of the protocol's keys.
enum Tecla : short {
  vbKeyF2 = 113, vbKeyF3 = 114, vbKeyF4 = 115, vbKeyInsert = 45, vbKeyF6 = 117, vbKeyF7 = 118,
  vbKeyF8 = 119, vbKeyF9 = 120, vbKeyF10 = 121, vbKeyF11 = 122, vbKeyF12 = 123,
};
// The Windows key code of a Qt key (Qt::Key_F2 -> 113, ...; letters and digits their
// upper-case code); 0 for keys without one.
short CodigoTecla(int qtKey);

enum Opcao { Completa = 0, SemTeclas = 1 };
// Makes the window take part (see above). registros may be null; it must outlive the window.
void Participa(QWidget* janela, db::Recordset* registros = nullptr, Opcao opcao = Completa);
// Installs the key preview (Participa does it). The main window installs it before its own
// watcher of the lock keys, which is then called first and sees every press.
void InstalaTeclas();
// The activation chores of a participating window (Participa calls it on activation).
void Ativada(QWidget* janela);

// The last navigation mask handed to SetToolBar.
extern QString strMascaraNavegacao;

// Refreshes the window band and the six record tools for objFormAtivo.
void AtivaBotoes();
// Sets the include, update and delete tools from the user's rights for a menu tool.
void AtivaFerramenta(const QString& ferramenta);
// Routes a tool click (tecla 0) or a key (empty name) to objFormAtivo's operations; may
// set tecla to 0. Returns true when an operation row other than print matched.
bool ExecutaBotao(const QString& ferramenta, short& tecla);
// The navigation tools from the recordset's position (nothing when it is closed).
void BotoesNavegacao(db::Recordset& rs);
// Unchecks every tool of the window band.
void LimpaJanelas();
// Move the recordset and have objFormAtivo show it (its Display).
void regprimeiro(db::Recordset& rs);
void reganterior(db::Recordset& rs);
void regproximo(db::Recordset& rs);
void regultimo(db::Recordset& rs);

// True when the window offers the operation (an invokable method of that name).
bool Oferece(QWidget* janela, const char* operacao);

}  // namespace ProtocoloBotoes
