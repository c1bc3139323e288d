#include "masterdata/registros/frmcadPlanoContas.h"
#include "masterdata/cadastro/ListasCadastro.h"

#include "common/FuncoesDiv.h"
#include "masterdata/RegrasExclusao.h"
#include "masterdata/registros/Registros.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QComboBox>
#include <QLineEdit>

using Cadastro::Membro;
using FuncoesDiv::MensagemStatus;

namespace {

const QStringList kTiposConta = {QStringLiteral("Despesa"), QStringLiteral("Estoque"), QStringLiteral("Receita"),
                            QStringLiteral("Imposto")};
const QStringList kNaturezas = {QStringLiteral("Fixo"), QStringLiteral("Variável")};
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The list entry whose first letter is the stored letter.
QString nomeDe(const QStringList& nomes, const QVariant& letra) {
  const QString l = FuncoesDiv::NuloTexto(letra);
  for (const QString& n : nomes)
    if (!l.isEmpty() && n.startsWith(l)) return n;
  return QString();
}

QString valorSaldo(const QString& texto) {
  const auto v = vb::Currency::tryParse(texto.trimmed().isEmpty() ? QStringLiteral("0") : texto);
  return v ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v->toDouble(), 'f', 2) : QString();
}

}  // namespace

namespace Registros {

Membro PlanoContas() {
  Membro m = Base("frmcadPlanoContas", "Cadastro de Contas Contábeis", "plano_contas", "pc_codigo", "pc_descricao",
                  "pc_desabilitado");
  m.tituloContagemMostra = QStringLiteral("Cadastro de Planos de Contas");
  m.nuloDesabilitado = Cadastro::FlagNulo::Marcado;
  m.ordem = QStringLiteral("emp_codigo, pc_conta");
  m.rotuloChave = QStringLiteral("Código");
  m.digitos = 12;
  m.asteriscoTodos = true;
  m.textos.statusExclusao = QStringLiteral("Excluindo registro...");
  m.textos.statusChave = QStringLiteral("Consistindo código...");
  m.textos.faltaChave = QStringLiteral("Código da conta não pode ser zero.");
  m.textos.faltaDescricao = QStringLiteral("Descrição não pode ser em branco.");
  m.textos.incluirRecusa = QStringLiteral("Conta Contábel já cadastrado.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir a conta.");
  m.textos.atualizarRecusa = QStringLiteral("Plano de contas não cadastrado.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão do Plano de Contas?");
  m.semLinhaExclusao = Cadastro::SemLinhaExclusao::PerguntaEAvisa;
  m.textos.semLinhaExclusao = QStringLiteral("Não existem registros a serem excluídos!");
  m.textos.tituloSemLinhaExclusao = QStringLiteral("Exclusão de conta contábil");
  m.textos.statusAtualiza = QStringLiteral("Atualizando registro...");
  m.textos.statusProcura = QStringLiteral("Definindo chave de pesquisa...");
  Cadastro::TitulosTabela(m.textos, QStringLiteral("plano_contas"));
  m.consultaTitulo = QStringLiteral("Conta");
  m.consultaLayout = QStringLiteral("plano_contas");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrPlanoContas"));
  m.exclusao = [](const Cadastro::LinhaExclusao& l) {
    return Regras_Cadastro::rgr_excl_pc(FuncoesDiv::NuloNumero(l.linha->value(QStringLiteral("emp_codigo"))),
                                        FuncoesDiv::NuloTexto(l.linha->value(QStringLiteral("pc_codigo"))));
  };
  return m;
}

}  // namespace Registros

frmcadPlanoContas::frmcadPlanoContas() : CadastroPadrao(Registros::PlanoContas()) {
  auto rotulo = [&](const char* texto, QWidget* w) { campo(QString::fromUtf8(texto), w); };
  tdbConta = new QLineEdit(this);
  tdbConta->setObjectName(QStringLiteral("tdbConta"));
  tdbConta->setInputMask(QStringLiteral("99.99.99.999.999; "));
  rotulo("Conta Contábil", tdbConta);
  cmbTipo = new QComboBox(this);
  cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
  cmbTipo->addItems(kTiposConta);
  cmbTipo->setToolTip(QStringLiteral("* tipo"));
  rotulo("Tipo", cmbTipo);
  cmbNatureza = new QComboBox(this);
  cmbNatureza->setObjectName(QStringLiteral("cmbNatureza"));
  cmbNatureza->addItems(kNaturezas);
  cmbNatureza->setToolTip(QStringLiteral("* natureza"));
  rotulo("Natureza", cmbNatureza);
  tdbDt_Saldo = new QLineEdit(this);
  tdbDt_Saldo->setObjectName(QStringLiteral("tdbDt_Saldo"));
  tdbDt_Saldo->setInputMask(QStringLiteral("99/99/9999;_"));
  rotulo("Data Saldo Inicial", tdbDt_Saldo);
  tdbSaldo_Ini = new QLineEdit(this);
  tdbSaldo_Ini->setObjectName(QStringLiteral("tdbSaldo_Ini"));
  tdbSaldo_Ini->setAlignment(Qt::AlignRight);
  rotulo("Saldo Incial", tdbSaldo_Ini);
  cmbTipo->setCurrentIndex(-1);
  cmbNatureza->setCurrentIndex(-1);
  enterVaiPara(cmbTipo, cmbNatureza);
  enterVaiPara(cmbNatureza, tdbDt_Saldo);
}

QString frmcadPlanoContas::conta() const {
  const QString t = tdbConta->displayText();
  for (const QChar c : t)
    if (c.isDigit()) return t.trimmed();
  return QString();
}

bool frmcadPlanoContas::ConsisteCamposProprios() {
  auto recusa = [&](const char* status, const char* texto, QWidget* w) {
    MensagemStatus(QString::fromUtf8(status));
    mensagem(QString::fromUtf8(texto), "64", QStringLiteral("Consistência"));
    w->setFocus();
    return false;
  };
  MensagemStatus(QStringLiteral("Consistindo tipo..."));
  if (cmbTipo->currentIndex() < 0) return recusa("Consistindo tipo...", "Tipo não pode ser em branco.", cmbTipo);
  if (cmbNatureza->currentIndex() < 0)
    return recusa("Consistindo natureza...", "Natureza não pode ser em branco.", cmbNatureza);
  MensagemStatus(QStringLiteral("Consistindo data..."));
  if (tdbDt_Saldo->displayText() == QLatin1String("__/__/____"))
    return recusa("Consistindo data...", "A data deve ser preenchida.", tdbDt_Saldo);
  // A date or an amount that cannot be read would only fail at the save.
  if (!QDate::fromString(tdbDt_Saldo->text(), kFormatoData).isValid())
    return recusa("Consistindo data...", "Data inválida.", tdbDt_Saldo);
  if (valorSaldo(tdbSaldo_Ini->text()).isEmpty())
    return recusa("Consistindo saldo...", "Saldo inicial inválido.", tdbSaldo_Ini);
  return true;
}

void frmcadPlanoContas::GravaCamposProprios(db::Recordset& rs) {
  rs.setValue(QStringLiteral("pc_tipo"), cmbTipo->currentText().left(1));
  rs.setValue(QStringLiteral("pc_natureza"), cmbNatureza->currentText().left(1));
  const QString c = conta().toUpper();
  rs.setValue(QStringLiteral("pc_conta"), c.isEmpty() ? vb::Null() : QVariant(c));
  rs.setValue(QStringLiteral("pc_dtsaldo"), QDate::fromString(tdbDt_Saldo->text(), kFormatoData));
  const QString saldo = tdbSaldo_Ini->text().trimmed();
  rs.setValue(QStringLiteral("pc_saldoini"), vb::Currency::parse(saldo.isEmpty() ? QStringLiteral("0") : saldo));
}

void frmcadPlanoContas::MostraCamposProprios(db::Recordset& rs) {
  const QString tipo = nomeDe(kTiposConta, rs.value(QStringLiteral("pc_tipo")));
  if (!tipo.isEmpty()) cmbTipo->setCurrentText(tipo);
  const QString natureza = nomeDe(kNaturezas, rs.value(QStringLiteral("pc_natureza")));
  if (!natureza.isEmpty()) cmbNatureza->setCurrentText(natureza);
  tdbConta->setText(FuncoesDiv::NuloTexto(rs.value(QStringLiteral("pc_conta"))));
  const QVariant data = rs.value(QStringLiteral("pc_dtsaldo"));
  tdbDt_Saldo->setText(vb::IsNull(data) || !data.isValid() ? QString() : data.toDate().toString(kFormatoData));
  const QVariant saldo = rs.value(QStringLiteral("pc_saldoini"));
  tdbSaldo_Ini->setText(valorSaldo(vb::IsNull(saldo) || !saldo.isValid() ? QStringLiteral("0") : saldo.toString()));
}

void frmcadPlanoContas::CondicoesProprias(QStringList& condicoes, QVariantList& valores) {
  const QString c = conta();
  if (c.isEmpty()) return;
  condicoes << QStringLiteral("pc_conta = ?");
  valores << c.toUpper();
}
