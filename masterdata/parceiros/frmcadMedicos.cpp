#include "masterdata/parceiros/frmcadMedicos.h"
#include "masterdata/cadastro/ListasCadastro.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/Ver_cgccpf.h"
#include "masterdata/RegrasExclusao.h"
#include "masterdata/parceiros/EnderecoCadastro.h"
#include "masterdata/parceiros/Parceiros.h"
#include "masterdata/registros/Registros.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

using Cadastro::Membro;
using FuncoesDiv::MensagemStatus;
using FuncoesDiv::NuloTexto;
using Registros::Coluna;

namespace {

constexpr int kObsMedicos = 200;  // what med_obs holds

// A masked box's text as shown, the untyped places as blanks: an empty box gives the
// mask's blank template.
QString modeloMedicos(const CaixaMascara* c) { return c->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')); }

}  // namespace

namespace Parceiros {

Membro Medicos() {
  Membro m = CodigoNome(QStringLiteral("frmcadMedicos"), QStringLiteral("Cadastro de Médicos"),
                        QStringLiteral("medicos"), QStringLiteral("med_codigo"), QStringLiteral("med_nome"),
                        QStringLiteral("med_desabilitado"), QStringLiteral("tdbMed_Codigo"),
                        QStringLiteral("tdbMed_Nome"), 60);
  m.textos.incluirRecusa = QStringLiteral("Código do médico já cadastrado.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir médico.");
  m.textos.atualizarRecusa = QStringLiteral("Médico não cadastrado.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão do Médico?");
  Cadastro::TitulosTabela(m.textos, QStringLiteral("Médicos"));
  m.consultaTitulo = QStringLiteral("Médicos");
  m.consultaLayout = QStringLiteral("farmaMedicos");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrMedicos"));
  m.exclusao = [](const Cadastro::LinhaExclusao& l) { return Regras_Cadastro::rgr_excl_medicos(l.codigo); };
  return m;
}

}  // namespace Parceiros

frmcadMedicos::frmcadMedicos() : CadastroComEndereco(Parceiros::Medicos()) {
  auto mascara = [&](const char* nome, const char* rotulo, const char* m) {
    auto* c = campo(QString::fromUtf8(rotulo), new CaixaMascara(this));
    c->setObjectName(QString::fromLatin1(nome));
    c->setMascara(QString::fromLatin1(m));
    return c;
  };
  tdbMed_Rg = mascara("tdbMed_Rg", "RG", "99.999.999-9");
  tdbMed_Cpf = mascara("tdbMed_Cpf", "CPF", "999.999.999-99");
  tdbMed_Crm = caixaTexto(QStringLiteral("tdbMed_Crm"), QStringLiteral("CRM"), 20);
  tdbMed_Nasc = campo(QStringLiteral("Dt. Nasc."), new CaixaData(this));
  tdbMed_Nasc->setObjectName(QStringLiteral("tdbMed_Nasc"));
  tdbMed_Fone = caixaTexto(QStringLiteral("tdbMed_Fone"), QStringLiteral("Fone/Celular"), 15);
  PoeEndereco();
  cmbUF->lineEdit()->setMaxLength(3);  // what med_uf holds
  tdbMed_Obs = campo(QStringLiteral("Observações"), new QPlainTextEdit(this));
  tdbMed_Obs->setObjectName(QStringLiteral("tdbMed_Obs"));
  tdbMed_Obs->setTabChangesFocus(true);
  tdbMed_Obs->setFixedHeight(fontMetrics().lineSpacing() * 4 + 10);
  connect(tdbMed_Obs, &QPlainTextEdit::textChanged, this, [this] {
    // The box takes no more than the column holds.
    const QString t = tdbMed_Obs->toPlainText();
    if (t.size() > kObsMedicos) {
      const QSignalBlocker b(tdbMed_Obs);
      tdbMed_Obs->setPlainText(t.left(kObsMedicos));
      tdbMed_Obs->moveCursor(QTextCursor::End);
    }
  });
  tdbMed_Cpf->installEventFilter(this);
  enterVaiPara(cmbUF, tdbMed_Obs);
}

bool frmcadMedicos::tdbMed_Cpf_Validate() {
  const QString digitos = tdbMed_Cpf->valor();
  if (digitos.isEmpty() || Ver_cgccpf::dvcpf(digitos, true)) return true;
  tdbMed_Cpf->setFocus();
  return false;
}

bool frmcadMedicos::ConsisteCamposProprios() {
  MensagemStatus(QStringLiteral("Consistindo crm..."));
  if (tdbMed_Crm->text().trimmed().isEmpty()) {
    mensagem(QStringLiteral("Informe o crm."), "64", QStringLiteral("Consistência"));
    tdbMed_Crm->setFocus();
    return false;
  }
  return tdbMed_Nasc->consiste();
}

void frmcadMedicos::GravaCamposProprios(db::Recordset& rs) {
  rs.setValue(QStringLiteral("med_cpf"), modeloMedicos(tdbMed_Cpf));
  rs.setValue(QStringLiteral("med_rg"), modeloMedicos(tdbMed_Rg));
  rs.setValue(QStringLiteral("med_crm"), tdbMed_Crm->text().trimmed().toUpper());
  rs.setValue(QStringLiteral("med_nascimento"), tdbMed_Nasc->valorVariant());
  rs.setValue(QStringLiteral("med_fone"), tdbMed_Fone->text().toUpper());
  rs.setValue(QStringLiteral("med_endereco"), tdbEnder->text().toUpper());
  rs.setValue(QStringLiteral("med_bairro"), tdbBairro->text().toUpper());
  // The postal code is text: its digits as typed, a leading zero kept.
  rs.setValue(QStringLiteral("med_cep"), TdbCEP->valor().isEmpty() ? vb::Null() : QVariant(TdbCEP->valor()));
  rs.setValue(QStringLiteral("med_cidade"), tdbCidade->text().toUpper());
  rs.setValue(QStringLiteral("med_uf"), cmbUF->currentText().toUpper());
  rs.setValue(QStringLiteral("med_obs"), tdbMed_Obs->toPlainText().toUpper());
}

void frmcadMedicos::MostraCamposProprios(db::Recordset& rs) {
  auto texto = [&](const char* c) { return NuloTexto(rs.value(QString::fromLatin1(c))); };
  tdbMed_Cpf->setTexto(texto("med_cpf"));
  tdbMed_Rg->setTexto(texto("med_rg"));
  tdbMed_Crm->setText(texto("med_crm"));
  tdbMed_Nasc->setData(rs.value(QStringLiteral("med_nascimento")));
  tdbMed_Fone->setText(texto("med_fone"));
  tdbEnder->setText(texto("med_endereco"));
  tdbBairro->setText(texto("med_bairro"));
  const QString cep = FuncoesDiv::SoNumeros(texto("med_cep"));
  TdbCEP->setTexto(cep.isEmpty() || cep.toLongLong() == 0 ? QString() : cep.rightJustified(8, QLatin1Char('0')));
  tdbCidade->setText(texto("med_cidade"));
  MostraUF(texto("med_uf"));
  tdbMed_Obs->setPlainText(texto("med_obs"));
}

void frmcadMedicos::LimpaCamposProprios() { cmbUF->setCurrentIndex(-1); }

void frmcadMedicos::CondicoesProprias(QStringList& condicoes, QVariantList& valores) {
  EnderecoCadastro::CondicaoContem(condicoes, valores, "med_crm", tdbMed_Crm);
  CondicoesEndereco(condicoes, valores, QStringLiteral("med"));
}

bool frmcadMedicos::eventFilter(QObject* o, QEvent* e) {
  if (o == tdbMed_Cpf && e->type() == QEvent::FocusOut && isVisible()) tdbMed_Cpf_Validate();
  return CadastroPadrao::eventFilter(o, e);
}
