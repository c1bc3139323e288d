#include "authorisers/frmConsultaCartaoAssoc.h"

#include "authorisers/ChaveWeb.h"
#include "authorisers/CifraCartao.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/AutoResize.h"
#include "common/shell/Janelas.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTimer>

using namespace FuncoesDiv;

namespace {

const QString kTituloWebAs = QStringLiteral("Consulta Web");
const QString kAppAs = QStringLiteral("Rezeza");
const QString kSecaoAs = QStringLiteral("frmConsultaCartaoAssoc");
const QString kChaveAssociadoAs = QStringLiteral("ID_ass_nome    = ");

// The value of one reply line (from its 18th character); a line the reply lacks is the
// out-of-range error.
QString valorAs(const QStringList& linhas, int i) {
  if (i >= linhas.size()) throw vb::Error(9, QStringLiteral("Subscrito fora do intervalo (linha %1 da resposta)").arg(i));
  return linhas[i].mid(17);
}

double numeroAs(const QString& texto) {
  try {
    return vb::Val(texto);
  } catch (const vb::Error&) {
    return 0;
  }
}

}  // namespace

frmConsultaCartaoAssoc::frmConsultaCartaoAssoc(QWidget* pai)
    : JanelaCartaoWeb(PerfilCartaoWeb{QStringLiteral("frmConsultaCartaoAssoc"), false, true, true, false}, pai) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  tdbCartao = new QLineEdit(this);
  tdbCartao->setObjectName(QStringLiteral("tdbCartao"));
  tdbCartao->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,13}")), tdbCartao));
  tdbempresa = new QLineEdit(this);
  tdbempresa->setObjectName(QStringLiteral("tdbempresa"));
  GradeCartao(tdbempresa, tdbCartao);
  Resize = new AutoResize(this);
  Resize->setObjectName(QStringLiteral("Resize"));
  TerminaMontagem();
}

void frmConsultaCartaoAssoc::Entrada(const EntradaCartao& e) {
  JanelaCartaoWeb::Entrada(e);
  wCodAcesso = e.wCodAcesso;
  wSenAcesso = e.wSenAcesso;
}

void frmConsultaCartaoAssoc::showEvent(QShowEvent* e) {
  JanelaCartaoWeb::showEvent(e);
  if (!carregada_) {
    carregada_ = true;
    Form_Load();
    Form_Activate();
  }
}

void frmConsultaCartaoAssoc::changeEvent(QEvent* e) {
  JanelaCartaoWeb::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && carregada_) Form_Activate();
}

void frmConsultaCartaoAssoc::Form_Load() {
  AbreCampos(tdbCartao);
  cmdGravar->setEnabled(false);
  LeConv();
  chaveWeb_ = ChaveWeb::Le();
}

void frmConsultaCartaoAssoc::Form_Activate() {
  const int altura = settings::GetSetting(kAppAs, kSecaoAs, QStringLiteral("Height"), QStringLiteral("6225")).toInt();
  const int largura = settings::GetSetting(kAppAs, kSecaoAs, QStringLiteral("Width"), QStringLiteral("8925")).toInt();
  if (altura > 0 && largura > 0) resize(largura / 15, altura / 15);
  Janelas::AjustaTela(this);
  move(x(), 500 / 15);
}

void frmConsultaCartaoAssoc::GuardaTamanho() {
  if (tamanhoGuardado_) return;
  tamanhoGuardado_ = true;
  settings::SaveSetting(kAppAs, kSecaoAs, QStringLiteral("Height"), QString::number(height() * 15));
  settings::SaveSetting(kAppAs, kSecaoAs, QStringLiteral("Width"), QString::number(width() * 15));
}

void frmConsultaCartaoAssoc::done(int r) {
  JanelaCartaoWeb::done(r);
  GuardaTamanho();
}

void frmConsultaCartaoAssoc::closeEvent(QCloseEvent* e) {
  JanelaCartaoWeb::closeEvent(e);
  GuardaTamanho();
}

void frmConsultaCartaoAssoc::LeConv() {
  db::Recordset& rs = adoRSAux;
  if (!LeConveniadas(rs)) return;
  if (!rs.Eof()) tdbempresa->setText(NuloTexto(rs.value("con_nome")));
  rs.Close();
}

QString frmConsultaCartaoAssoc::cartaoParaGravar() const { return tdbCartao->text(); }
QString frmConsultaCartaoAssoc::cartaoRetorno() const { return tdbCartao->text(); }

void frmConsultaCartaoAssoc::aoLimpar() {
  AbreCampos(tdbCartao);
  tdbCartao->setFocus();
}

void frmConsultaCartaoAssoc::ConsultaCartao() {
  if (tdbCartao->text().isEmpty() || consultando_) return;
  ui::screen().setMousePointer(ui::vbHourglass);
  Atualiza();
  // After every query the person type follows the document's length.
  (tdbNumDocto->texto().size() <= 14 ? optDocto0 : optDocto1)->setChecked(true);
  optDocto_Click();
  ui::screen().setMousePointer(ui::vbDefault);
}

bool frmConsultaCartaoAssoc::Atualiza() {
  const QScopedValueRollback<bool> emCurso(consultando_, true);
  QString t;
  try {
    CarregaChaveCripto();
    const QStringList argumentos{Criptografa(QString::number(wCodAcesso).trimmed()), Criptografa(wSenAcesso),
                                 Criptografa(tdbCartao->text()), Criptografa(chaveWeb_)};
    const auto resposta = ChamaWeb(QStringLiteral("checacartao"), argumentos);
    if (!resposta) return false;
    t = Descriptografa(*resposta);
  } catch (const vb::Error& e) {
    FalhaConexao(e.description());
    return false;
  }
  if (t.left(5) == QLatin1String("Erro:")) {
    ui::MsgBox(t, ui::Critical, kTituloWebAs);
    return false;
  }
  if (t.left(17) != kChaveAssociadoAs) {
    Recomeca(tdbCartao, QStringLiteral("Chapa ou número do cartão não encontrados\r\n"));
    return false;
  }
  const QStringList l = t.split(QLatin1Char('\n'));
  double limite = 0, gasto = 0;
  try {
    tdbNome->setText(valorAs(l, 0));
    if (valorAs(l, 9) != QLatin1String("A")) {
      ui::MsgBox(QStringLiteral("Cartão Bloqueado!"), ui::Critical, kTituloWebAs);
      return false;
    }
    tdbSituacao->setText(QStringLiteral("Liberado"));
    const auto pertence = EmpresaDoCartao(tdbCodigo->text());
    if (!pertence) return false;
    if (!*pertence) {
      Mensagem(QStringLiteral("Cartão não pertencente a empresa selecionada.\r\n") + wEmpresa + QStringLiteral(" - ") +
                   tdbempresa->text(),
               "64", QStringLiteral("Pesquisa na Web"));
      return false;
    }
    LeConv();
    // The limit and the amount spent are read with a point as decimal mark, as the remaining
    // amount is, so the three shown amounts agree.
    const QString textoLimite = valorAs(l, 12), textoGasto = valorAs(l, 13);
    tdbLimiteCartao->setText(FormataValorWeb(textoLimite));
    tdbGasto->setText(FormataValorWeb(textoGasto));
    limite = numeroAs(textoLimite);
    gasto = numeroAs(textoGasto);
    const auto achou = MostraClienteDoCartao(tdbCartao->text(), true);
    if (!achou) return false;
    if (!*achou && SemDocumento()) {
      Tdbpais->setText(QStringLiteral("BRASIL"));
      tdbEnder->setText(valorAs(l, 3));
      tdbBairro->setText(valorAs(l, 5));
      tdbCidade->setText(valorAs(l, 6));
      TdbCEP->clear();
      {
        const QSignalBlocker b(cmbUF);
        cmbUF->setEditText(valorAs(l, 7));
      }
      GeraDoctoInterno();
      tdbNumDocto->setTexto(valorAs(l, 1));
    }
  } catch (const vb::Error& e) {
    FalhaConexao(e.description());
    return false;
  }
  const double restante = limite - gasto;
  if (restante > 0) {
    tdbRestante->setText(vb::Format(restante, QStringLiteral("##,###,##0.00")));
  } else {
    tdbRestante->setText(vb::Format(0, QStringLiteral("##,###,##0.00")));
    Mensagem(QStringLiteral("O Limite de compra do associado foi atingido."), "16", QStringLiteral("Consulta Web "));
  }
  return Conclui(tdbCartao);
}

bool frmConsultaCartaoAssoc::teclaPropria(QKeyEvent* k) {
  if (k->key() != Qt::Key_F1) return false;
  const auto mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (mods == (Qt::ShiftModifier | Qt::ControlModifier)) {
    ui::MsgBox(QStringLiteral("(frmConsultaCartaoAssoc) / Geral") + QStringLiteral("3"), ui::Information,
               QStringLiteral("Nome do form e Modulo"));
    return true;
  }
  if (mods == (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
    const QString nova = ui::InputBoxOculto(QStringLiteral("Digite a nova chave para conexão com a web service"),
                                            QStringLiteral("Configuração de chave do sistema"));
    if (!nova.isEmpty()) {
      chaveWeb_ = nova;
      ChaveWeb::Grava(nova);
    }
    return true;
  }
  return false;
}

bool frmConsultaCartaoAssoc::eventFilter(QObject* o, QEvent* e) {
  if (o == tdbCartao && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      ConsultaCartao();
      return true;
    }
  }
  if (o == tdbCartao && e->type() == QEvent::FocusOut && tdbCartao->text().isEmpty() && tdbCartao->isEnabled() &&
      isVisible()) {
    const auto razao = static_cast<QFocusEvent*>(e)->reason();
    // An empty card field cannot be left (Esc still closes the window).
    if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
      QTimer::singleShot(0, tdbCartao, [c = tdbCartao] { c->setFocus(); });
  }
  if (o == tdbCodigo && e->type() == QEvent::FocusOut) {
    const auto razao = static_cast<QFocusEvent*>(e)->reason();
    if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && !consultando_) LeConv();
  }
  return JanelaCartaoWeb::eventFilter(o, e);
}
