#include "authorisers/frmConsultaCartao.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/xaLista.h"
#include "common/shell/Janelas.h"
#include "customers/CaixaMascara.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "common/buscas/frmBuscaWeb.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

using namespace FuncoesDiv;

namespace {

const QString kTituloWebCc = QStringLiteral("Consulta Web");
const QString kTituloPesquisaCc = QStringLiteral("Pesquisa na Web");

// One line of the card reply; a line the reply lacks is the out-of-range error.
const QString& linhaCc(const QStringList& linhas, int i) {
  if (i >= linhas.size()) throw vb::Error(9, QStringLiteral("Subscrito fora do intervalo (linha %1 da resposta)").arg(i));
  return linhas[i];
}

}  // namespace

frmConsultaCartao::frmConsultaCartao(QWidget* pai)
    : JanelaCartaoWeb(PerfilCartaoWeb{QStringLiteral("frmConsultaCartao"), true, false, false, true}, pai) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  cmdEmpresas = new QComboBox(this);
  cmdEmpresas->setObjectName(QStringLiteral("cmdEmpresas"));
  auto campo = [this](const char* nome, const char* dica = nullptr) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    if (dica) e->setToolTip(QString::fromUtf8(dica));
    return e;
  };
  tdbCartao = campo("tdbCartao", "Número do cartão na administradora");
  tdbTitular = campo("tdbTitular");
  tdbChapa = campo("tdbChapa");
  tdbObsEmp = campo("tdbObsEmp");
  tdbObsFunc = campo("tdbObsFunc");
  const int r = GradeCartao(cmdEmpresas, tdbCartao, tdbTitular, tdbChapa);
  PoeNaGrade(r + 1, "Observação da Empresa", tdbObsEmp, 0, 3);
  PoeNaGrade(r + 2, "Observação Funcionário", tdbObsFunc, 0, 3);
  connect(cmdEmpresas, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) tdbCodigo->setText(NuloTexto(cmdEmpresas->itemData(i)));
  });
  TerminaMontagem();
}

void frmConsultaCartao::showEvent(QShowEvent* e) {
  JanelaCartaoWeb::showEvent(e);
  if (!carregada_) {
    carregada_ = true;
    Form_Load();
  }
}

void frmConsultaCartao::Form_Load() {
  Janelas::AjustaTela(this);
  move(x(), 1500 / 15);
  AbreCampos(tdbCartao);
  cmdGravar->setEnabled(false);
  LeConv();
}

void frmConsultaCartao::LeConv() {
  db::Recordset& rs = adoRSAux;
  if (!LeConveniadas(rs)) return;
  if (!rs.Eof()) {
    const QSignalBlocker b(cmdEmpresas);
    cmdEmpresas->clear();
    for (; !rs.Eof(); rs.MoveNext()) cmdEmpresas->addItem(NuloTexto(rs.value("con_nome")), rs.value("con_codigo"));
  }
  rs.Close();
  if (cmdEmpresas->count() > 0) {
    cmdEmpresas->setCurrentIndex(0);
    tdbCodigo->setText(NuloTexto(cmdEmpresas->itemData(0)));
  }
}

QString frmConsultaCartao::cartaoParaGravar() const { return tdbCartao->text(); }
QString frmConsultaCartao::cartaoRetorno() const { return prefixo_ + tdbCartao->text(); }
QString frmConsultaCartao::chapaRetorno() const { return tdbChapa->text(); }

void frmConsultaCartao::aoLimpar() {
  AbreCampos(tdbCartao);
  tdbCartao->setFocus();
}

void frmConsultaCartao::ConsultaCartao() {
  if (tdbCartao->text().isEmpty() || consultando_) return;
  ui::screen().setMousePointer(ui::vbHourglass);
  Atualiza();
  ui::screen().setMousePointer(ui::vbDefault);
}

bool frmConsultaCartao::Atualiza() {
  const QScopedValueRollback<bool> emCurso(consultando_, true);
  const auto resposta = ChamaWeb(QStringLiteral("consultacartao"), {tdbCartao->text(), QStringLiteral("S")});
  if (!resposta) return false;
  const QString& t = *resposta;
  if (t.left(5) == QLatin1String("Erro:")) {
    ui::MsgBox(t, ui::Critical, kTituloWebCc);
    return false;
  }
  prefixo_ = QStringLiteral("S");
  if (t.left(11) == QLatin1String("id_libera=0")) {
    Recomeca(tdbCartao, QStringLiteral("Chapa ou número do cartão não encontrados\r\n"));
    prefixo_.clear();
    return false;
  }
  const QStringList l = t.split(QLatin1Char('\n'));
  try {
    tdbNome->setText(linhaCc(l, 2).mid(9));
    tdbTitular->setText(linhaCc(l, 6).mid(9));
    tdbChapa->setText(linhaCc(l, 3).mid(8));
    if (linhaCc(l, 1).mid(10, 1) != QLatin1String("S")) {
      ui::MsgBox(QStringLiteral("Cartão Bloqueado!"), ui::Critical, kTituloWebCc);
      return false;
    }
    tdbSituacao->setText(QStringLiteral("Liberado"));
    if (linhaCc(l, 4).mid(10, 1) == QLatin1String("N")) {
      ui::MsgBox(QStringLiteral("Títular Bloqueado!"), ui::Critical, kTituloWebCc);
      return false;
    }
    const QString empresa = linhaCc(l, 7).mid(8);
    tdbCodigo->setText(empresa);
    const auto pertence = EmpresaDoCartao(empresa);
    if (!pertence) return false;
    if (!*pertence) {
      Mensagem(QStringLiteral("Cartão não pertencente a empresa selecionada.\r\n") + empresa + QStringLiteral(" - ") +
                   linhaCc(l, 10).mid(9),
               "64", kTituloPesquisaCc);
      return false;
    }
    LeConv();
    if (linhaCc(l, 8).mid(10, 1) == QLatin1String("N")) {
      ui::MsgBox(QStringLiteral("Empresa ") + cmdEmpresas->currentText() + QStringLiteral(" Bloqueada!"), ui::Critical,
                 kTituloWebCc);
      return false;
    }
    tdbLimiteCartao->setText(FormataValorWeb(linhaCc(l, 13).mid(7)));
    tdbGasto->setText(FormataValorWeb(linhaCc(l, 16).mid(7)));
    tdbRestante->setText(FormataValorWeb(linhaCc(l, 22)));
    tdbObsEmp->setText(linhaCc(l, 18).mid(9));
    tdbObsFunc->setText(linhaCc(l, 20).mid(8));
  } catch (const vb::Error& e) {
    FalhaConexao(e.description());
    return false;
  }
  const auto achou = MostraClienteDoCartao(tdbCartao->text(), false);
  if (!achou) return false;
  if (!*achou && SemDocumento()) {
    GeraDoctoInterno();
    for (QLineEdit* c : {Tdbpais, tdbEnder, tdbBairro, tdbCidade}) c->setText(QStringLiteral("."));
    const QSignalBlocker b(cmbUF);
    cmbUF->setEditText(QStringLiteral("."));
    TdbCEP->setTexto(QStringLiteral("11111-111"));
  }
  return Conclui(tdbCartao);
}

void frmConsultaCartao::AtualizaNome() {
  const auto resposta = ChamaWeb(QStringLiteral("consultaNome"), {tdbNome->text(), tdbCodigo->text(), QStringLiteral("S")});
  if (!resposta) return;
  const QString& t = *resposta;
  if (t.left(5) == QLatin1String("Erro:")) {
    ui::MsgBox(QStringLiteral("Não foi possivel conectar ao servidor, tente mais tarde"), ui::Critical, kTituloWebCc);
    return;
  }
  auto recomeca = [this](const QString& texto) { Recomeca(tdbCartao, texto); };
  if (t.size() >= 31 && t.left(31) == QString(31, QLatin1Char('0'))) {
    recomeca(QStringLiteral("Empresa conveniada não permite pesquisa por nome\r\n") + tdbCodigo->text() + QStringLiteral(" - ") +
             cmdEmpresas->currentText());
    return;
  }
  if (t.isEmpty()) {
    recomeca(QStringLiteral("Titular ou dependentes não encontrados\r\n"));
    return;
  }
  if (t.size() < 138) {
    tdbCartao->setText(QString::number(static_cast<qint64>(vb::Val(t.mid(123, 11)))));
    ConsultaCartao();
    return;
  }
  QStringList registros = t.split(QLatin1Char('\n'));
  registros.removeLast();
  xaLista.ReDim(1, 0, 0, 4);
  for (const QString& reg : registros) {
    const int i = xaLista.AppendRow();
    xaLista.setValue(i, 0, vb::Val(reg.mid(11, 20)));
    xaLista.setValue(i, 1, reg.mid(123, 20).trimmed());
    xaLista.setValue(i, 2, reg.mid(31, 44).trimmed());
    xaLista.setValue(i, 3, reg.mid(77, 44).trimmed());
  }
  ui::screen().setMousePointer(ui::vbDefault);
  {
    frmBuscaWeb picker(this);
    ui::modals().exec(picker);
  }
  if (!tdbCartao->text().isEmpty()) Atualiza();
}

bool frmConsultaCartao::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && o == cmdEmpresas) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      tdbNome->setFocus();
      return true;
    }
  }
  if (e->type() == QEvent::FocusOut) {
    const auto razao = static_cast<QFocusEvent*>(e)->reason();
    if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && !consultando_) {
      if (o == tdbCartao) {
        ConsultaCartao();
      } else if (o == tdbNome && !tdbCodigo->text().isEmpty() && !tdbNome->text().isEmpty() && tdbNome->isEnabled()) {
        ui::screen().setMousePointer(ui::vbHourglass);
        AtualizaNome();
        ui::screen().setMousePointer(ui::vbDefault);
      } else if (o == tdbCodigo) {
        LeConv();
      }
    }
  }
  return JanelaCartaoWeb::eventFilter(o, e);
}
