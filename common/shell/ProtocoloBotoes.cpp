#include "common/shell/ProtocoloBotoes.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/Modal.h"
#include "common/relatorio/frmViewer.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/frmMenu.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QWidget>

namespace ProtocoloBotoes {

using namespace FuncoesDiv;

QString strMascaraNavegacao;

namespace {

constexpr const char* kParticipa = "_vesk_protocolo";
constexpr int kErrObjetoNaoDefinido = 91;
constexpr int kErrSemMetodo = 438;

const QString kJanelas = QStringLiteral("bndJanelas");
// Tag positions 1 to 6 and their tools.
const QString kTagTools[6] = {"btnGeralAtualiza", "btnGeralExcluir", "btnGeralIncluir",
                              "btnGeralLimpar",   "btnGeralFiltrar", "btnGeralConsultar"};

QHash<QWidget*, db::Recordset*>& registros() {
  static QHash<QWidget*, db::Recordset*> r;
  return r;
}

QWidget* ativa() {
  if (!objFormAtivo) throw vb::Error(kErrObjetoNaoDefinido, QStringLiteral("Variável de objeto não definida"));
  return objFormAtivo.data();
}

// Position 1 to 6 of the active window's Tag allows its tool unless it holds "N".
bool permite(const QString& tag, int posicao) { return tag.mid(posicao - 1, 1) != QLatin1String("N"); }

QString tagDe(QWidget* w) { return w->property("Tag").toString(); }

// Calls an operation of the active window. A missing window or operation, or an error it
// raises, is left pending in Err and the call reports failure.
bool chama(const char* operacao) {
  try {
    QWidget* w = ativa();
    if (!Oferece(w, operacao))
      throw vb::Error(kErrSemMetodo, QStringLiteral("O objeto não aceita esta propriedade ou método: %1")
                                         .arg(QString::fromLatin1(operacao)));
    QMetaObject::invokeMethod(w, operacao, Qt::DirectConnection);
    return true;
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    return false;
  }
}

// Key preview of the participating windows: every key pressed inside one goes to the
// router first. A key event climbs the parents of the focus widget and the application's
// filter sees each step: only the first one is routed.
class Teclas : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    QWidget* receptor = qobject_cast<QWidget*>(o);
    // The same event climbing to a parent of the widget that received it first.
    if (k == ultimo_ && receptor && ultimoReceptor_ && receptor != ultimoReceptor_ &&
        receptor->isAncestorOf(ultimoReceptor_))
      return false;
    QWidget* janela = receptor;
    while (janela && !janela->property(kParticipa).isValid()) {
      if (janela->isWindow()) return false;
      janela = janela->parentWidget();
    }
    if (!janela || janela->property(kParticipa).toInt() != int(Completa) + 1) return false;
    ultimo_ = k;
    ultimoReceptor_ = receptor;
    short tecla = CodigoTecla(k->key());
    if (tecla == 0) return false;
    const bool consumiu = ExecutaBotao(QString(), tecla);
    return consumiu || tecla == 0;
  }

 private:
  QKeyEvent* ultimo_ = nullptr;
  QPointer<QWidget> ultimoReceptor_;
};

// Activation of a top-level participant (the main window tells of its MDI children).
class Ativacao : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::WindowActivate)
      if (auto* w = static_cast<QWidget*>(o); w->isWindow()) Ativada(w);
    return false;
  }
};

Ativacao& ativacao() {
  static Ativacao a;
  return a;
}

void mostraNaBarra(const QString& mascara) {
  if (frmMenu* m = frmMenu::instancia()) m->SetToolBar(mascara);
  else Menu::SetToolBar(Menu::Barra(), mascara);
}

}  // namespace

short CodigoTecla(int k) {
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return short(112 + (k - Qt::Key_F1));
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return short(k);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return short(k);
  switch (k) {
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Space: return 32;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    default: return 0;
  }
}

bool Oferece(QWidget* janela, const char* operacao) {
  if (!janela) return false;
  const QByteArray sig = QMetaObject::normalizedSignature(QByteArray(operacao) + "()");
  return janela->metaObject()->indexOfMethod(sig.constData()) >= 0;
}

void InstalaTeclas() {
  static Teclas* filtro = nullptr;
  if (!filtro) {
    filtro = new Teclas;
    qApp->installEventFilter(filtro);
  }
}

void Participa(QWidget* janela, db::Recordset* rs, Opcao opcao) {
  janela->setProperty(kParticipa, int(opcao) + 1);
  const QString nome = janela->objectName();
  if (rs) registros().insert(janela, rs);
  QObject::connect(janela, &QObject::destroyed, [janela, nome] {
    registros().remove(janela);
    Janelas::RetiraJanelaPorNome(nome);
  });
  janela->installEventFilter(&ativacao());
  if (opcao == Completa) InstalaTeclas();
  Janelas::IncluiJanela(janela);
  Janelas::AjustaTela(janela);
}

void Ativada(QWidget* janela) {
  if (!janela || !janela->property(kParticipa).isValid()) return;
  try {
    objFormAtivo = janela;
    AtivaBotoes();
    if (db::Recordset* rs = registros().value(janela)) BotoesNavegacao(*rs);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("botoes_mdi.Ativada"));
  }
}

void LimpaJanelas() {
  widgets::ToolBar& bar = Menu::Barra();
  widgets::Band* b = bar.band(kJanelas);
  if (!b) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Banda inexistente: bndJanelas"));
  for (int i = 0; i < b->count(); ++i) b->at(i).checked = false;
  bar.Refresh();
}

void AtivaBotoes() {
  LimpaJanelas();
  ui::screen().setMousePointer(ui::vbDefault);
  widgets::ToolBar& bar = Menu::Barra();
  QWidget* w = ativa();
  if (widgets::Tool* t = bar.band(kJanelas)->tool(w->objectName())) t->checked = true;
  const QString tag = tagDe(w);
  if (blnSupervisor) {
    for (int i = 0; i < 6; ++i) bar.setEnabled(kTagTools[i], permite(tag, i + 1));
    bar.Refresh();
    return;
  }
  bar.setEnabled("btnGeralIncluir", false);
  bar.setEnabled("btnGeralAtualiza", false);
  bar.setEnabled("btnGeralExcluir", false);
  for (int i = 3; i < 6; ++i) bar.setEnabled(kTagTools[i], permite(tag, i + 1));
  bar.Refresh();

  strSql = " select * from " + NomeTabela(QStringLiteral("usuario_acesso")) +
           " where usuario_id = ? and usuario_form = ? and emp_codigo = ? ";
  if (!abretabela(adoRSAux, strSql, cnnBanco, 0, {strUsuario, w->objectName(), int(intEmpresa)})) return;
  if (adoRSAux.Eof() || NuloNumero(adoRSAux.value("usuario_acesso")) == 0) {
    adoRSAux.Close();
    return;
  }
  const bool incluir = NuloNumero(adoRSAux.value("usuario_incluir")) == 1;
  const bool alterar = NuloNumero(adoRSAux.value("usuario_alterar")) == 1;
  const bool excluir = NuloNumero(adoRSAux.value("usuario_excluir")) == 1;
  adoRSAux.Close();
  if (incluir) bar.setEnabled("btnGeralIncluir", permite(tag, 3));
  if (alterar) bar.setEnabled("btnGeralAtualiza", permite(tag, 1));
  if (excluir) bar.setEnabled("btnGeralExcluir", permite(tag, 2));
  bar.Refresh();
}

void AtivaFerramenta(const QString& ferramenta) {
  widgets::ToolBar& bar = Menu::Barra();
  if (blnSupervisor) {
    const QString tag = tagDe(ativa());
    bar.setEnabled("btnGeralIncluir", permite(tag, 3));
    bar.setEnabled("btnGeralAtualiza", permite(tag, 1));
    bar.setEnabled("btnGeralExcluir", permite(tag, 2));
  } else {
    strSql = " select * from " + NomeTabela(QStringLiteral("usuario_acesso")) +
             " where usuario_id = ? and usuario_tool = ? and emp_codigo = ? ";
    if (!abretabela(adoRSAux, strSql, cnnBanco, 0, {strUsuario, ferramenta, int(intEmpresa)})) return;
    if (adoRSAux.Eof()) return;
    const bool incluir = NuloNumero(adoRSAux.value("usuario_incluir")) == 1;
    const bool alterar = NuloNumero(adoRSAux.value("usuario_alterar")) == 1;
    const bool excluir = NuloNumero(adoRSAux.value("usuario_excluir")) == 1;
    adoRSAux.Close();
    const QString tag = tagDe(ativa());
    bar.setEnabled("btnGeralIncluir", incluir && permite(tag, 3));
    bar.setEnabled("btnGeralAtualiza", alterar && permite(tag, 1));
    bar.setEnabled("btnGeralExcluir", excluir && permite(tag, 2));
  }
  const QString tag = tagDe(ativa());
  for (int i = 3; i < 6; ++i) bar.setEnabled(kTagTools[i], permite(tag, i + 1));
  bar.Refresh();
}

bool ExecutaBotao(const QString& ferramenta, short& tecla) {
  vb::Err().Clear();
  widgets::ToolBar& bar = Menu::Barra();
  struct Linha {
    const char* tool;
    short tecla;
    const char* operacao;
  };
  static const Linha linhas[] = {
      {"btnGeralImprimir", vbKeyF2, "Imprimir"}, {"btnGeralImpMat", 0, "ImpMat"},
      {"btnGeralAtualiza", vbKeyF3, "Atualiza"}, {"btnGeralExcluir", vbKeyF4, "Excluir"},
      {"btnGeralIncluir", vbKeyInsert, "Incluir"}, {"btnGeralLimpar", vbKeyF6, "Limpar"},
      {"btnGeralFiltrar", vbKeyF7, "Procurar"},  {"btnGeralConsultar", vbKeyF8, "Consultar"},
      {"btnGeralPrimeiro", vbKeyF9, "Primeiro"}, {"btnGeralAnterior", vbKeyF10, "Anterior"},
      {"btnGeralProximo", vbKeyF11, "Proximo"},  {"btnGeralUltimo", vbKeyF12, "Ultimo"},
  };
  // A key whose tool is disabled is dropped.
  for (const Linha& l : linhas)
    if (l.tecla != 0 && tecla == l.tecla && bar.exists(l.tool) && !bar.enabled(l.tool)) tecla = 0;

  bool resultado = false;
  for (const Linha& l : linhas) {
    if (ferramenta != QLatin1String(l.tool) && (l.tecla == 0 || tecla != l.tecla)) continue;
    const bool ok = chama(l.operacao);
    if (qstrcmp(l.operacao, "Imprimir") != 0) {
      resultado = true;
      continue;
    }
    if (!ok) {
      // The print of the active window failed: the empty viewer.
      frmViewer visualizador(frmMenu::instancia());
      visualizador.setWindowTitle(QStringLiteral("Visualizador de Relatórios"));
      relatorio::ExibeModal(visualizador);
    }
  }
  if (ferramenta == QLatin1String("btnConsultaPreco") || tecla == vbKeyF2) {
    if (QWidget* p = Formularios::Cria(QStringLiteral("frmConsPreProd"))) Formularios::MostraModal(p);
    resultado = true;
  }
  return resultado;
}

void BotoesNavegacao(db::Recordset& rs) {
  if (!rs.isOpen()) return;
  const int pos = rs.AbsolutePosition();
  const int n = rs.RecordCount();
  const bool fim = pos == n || rs.Eof();
  const bool inicio = pos == 1 || rs.Bof();
  QString mascara = fim && inicio ? "NNNN" : fim ? "SSNN" : inicio ? "NNSS" : "SSSS";
  if (n == 1) mascara = QStringLiteral("SNNN");
  strMascaraNavegacao = mascara;
  mostraNaBarra(mascara);
}

namespace {

enum class Movimento { Primeiro, Anterior, Proximo, Ultimo };

void move(db::Recordset& rs, Movimento m) {
  static const struct {
    const char* status;
    const char* log;
  } info[] = {
      {"Movendo para o primeiro registro...", "botoes_mdi.regprimeiro"},
      {"Movendo para o registro anterior...", "botoes_mdi.reganterior"},
      {"Movendo para o próximo registro...", "botoes_mdi.regproximo"},
      {"Movendo para o último registro...", "botoes_mdi.regultimo"},
  };
  const auto& i = info[int(m)];
  try {
    ui::screen().setMousePointer(ui::vbHourglass);
    MensagemStatus(QString::fromUtf8(i.status));
    switch (m) {
      case Movimento::Primeiro: rs.MoveFirst(); break;
      case Movimento::Anterior:
        if (!rs.Bof()) rs.MovePrevious();
        if (!rs.Bof()) rs.MovePrevious();
        if (rs.Bof()) rs.MoveFirst();
        else rs.MoveNext();
        break;
      case Movimento::Proximo:
        if (!rs.Eof()) rs.MoveNext();
        if (!rs.Eof()) rs.MoveNext();
        if (rs.Eof()) rs.MoveLast();
        else rs.MovePrevious();
        break;
      case Movimento::Ultimo: rs.MoveLast(); break;
    }
    QWidget* w = ativa();
    if (!Oferece(w, "Display"))
      throw vb::Error(kErrSemMetodo, QStringLiteral("O objeto não aceita esta propriedade ou método: Display"));
    QMetaObject::invokeMethod(w, "Display", Qt::DirectConnection);
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QString::fromLatin1(i.log));
    ui::screen().setMousePointer(ui::vbDefault);
    if (m != Movimento::Primeiro) MensagemStatus(QString());
    strMensagem = QStringLiteral("Não foi possível mover o cursor.") + QChar(10) + QChar(13) + vb::Err().Description;
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Movimentação");
    Mensagem();
  }
}

}  // namespace

void regprimeiro(db::Recordset& rs) { move(rs, Movimento::Primeiro); }
void reganterior(db::Recordset& rs) { move(rs, Movimento::Anterior); }
void regproximo(db::Recordset& rs) { move(rs, Movimento::Proximo); }
void regultimo(db::Recordset& rs) { move(rs, Movimento::Ultimo); }

}  // namespace ProtocoloBotoes
