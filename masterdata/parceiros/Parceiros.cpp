#include "masterdata/parceiros/Parceiros.h"
#include "masterdata/cadastro/ListasCadastro.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/Ver_cgccpf.h"
#include "common/relatorio/Modal.h"
#include "common/shell/Formularios.h"
#include "masterdata/ExecutaBotaoCadastro.h"
#include "masterdata/RegrasExclusao.h"
#include "masterdata/registros/Registros.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/ui/App.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QUrl>
#include <optional>

using Cadastro::Membro;
using FuncoesDiv::NuloTexto;
using Registros::Coluna;

namespace {
QVariant nuloSeVazio(const QString& t) { return t.isEmpty() ? vb::Null() : QVariant(t); }
}  // namespace

namespace Parceiros {

Cadastro::Membro CodigoNome(const QString& janela, const QString& titulo, const QString& tabela, const QString& chave,
                            const QString& descricao, const QString& flag, const QString& caixaChave,
                            const QString& caixaDescricao, int tamanhoDescricao) {
  Cadastro::Membro m = Registros::Base(janela, titulo, tabela, chave, descricao, flag);
  m.roteamento = Cadastro::Roteamento::AoPressionar;
  m.escopo = Cadastro::Escopo::Tabela;
  m.seletor = true;
  m.colunaData.clear();
  m.regraDesabilitado = Cadastro::RegraDesabilitado::MarcadoSoS;
  m.nuloDesabilitado = Cadastro::FlagNulo::Limpo;
  m.travaChave = true;
  m.caixaChave = caixaChave;
  m.rotuloChave = QStringLiteral("Código");
  m.digitos = 6;
  m.caixaDescricao = caixaDescricao;
  m.rotuloDescricao = QStringLiteral("Nome");
  m.tamanhoDescricao = tamanhoDescricao;
  m.legendaDesabilitado = QStringLiteral("Desabilitado");
  m.semLinhaExclusao = Cadastro::SemLinhaExclusao::PerguntaESai;
  m.textos.statusExclusao.clear();
  m.textos.statusChave = QStringLiteral("Consistindo código...");
  m.textos.faltaChave = QStringLiteral("Informe o código.");
  m.textos.statusDescricao = QStringLiteral("Consistindo nome...");
  m.textos.faltaDescricao = QStringLiteral("Informe o nome.");
  return m;
}

Membro Convenios() {
  Membro m = Registros::Base("frmcadConvenios", "Cadastro de Convênios", "convenios", "conv_docto", "conv_nome",
                             "conv_desabilitado");
  m.colunaData.clear();
  m.tipoChave = Cadastro::TipoChave::Texto;
  m.mascaraChave = QStringLiteral("99.999.999/9999-99");
  m.digitos = 18;
  m.caixaChave = QStringLiteral("tdbNumDocto");
  m.rotuloChave = QStringLiteral("Documento");
  m.tamanhoDescricao = 50;
  m.nuloDesabilitado = Cadastro::FlagNulo::Marcado;
  m.textos.statusExclusao.clear();
  m.textos.statusChave = QStringLiteral("Consistindo docto...");
  m.textos.faltaChave = QStringLiteral("Informe o documento.");
  m.textos.statusAtualiza = QStringLiteral("Alterando registro...");
  m.textos.incluirRecusa = QStringLiteral("Convênio já cadastrado.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir o convênio.");
  m.textos.atualizarRecusa = QStringLiteral("Convênio não cadastrado.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão do Convênio?");
  Cadastro::TitulosTabela(m.textos, QStringLiteral("convenios"));
  m.consultaTitulo = QStringLiteral("Convenio");
  m.consultaLayout = QStringLiteral("convenios");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrConvenios"));
  m.exclusao = [](const Cadastro::LinhaExclusao& l) { return Regras_Cadastro::rgr_excl_conv(l.empresa, l.codigo); };
  return m;
}

Membro Grupos() {
  Membro m = Registros::Base("frmcadGrupos", "Cadastro de Grupos de Participantes", "grupo", "gru_codigo",
                             "gru_descricao", "gru_desabilitado");
  m.escopo = Cadastro::Escopo::Tabela;
  m.nuloDesabilitado = Cadastro::FlagNulo::Marcado;
  m.caixaDescricao = QStringLiteral("TdbDescricao");
  m.rotuloChave = QStringLiteral("Código");
  m.digitos = 9;
  m.procuraComoDigitada = true;
  m.textos.faltaChave = QStringLiteral("Código do grupo não pode ser zero.");
  m.textos.faltaDescricao = QStringLiteral("Descrição não pode ser em branco.");
  m.textos.incluirRecusa = QStringLiteral("Grupo já cadastrado.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir o grupo.");
  m.textos.atualizarRecusa = QStringLiteral("Grupo não cadastrado.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão do Grupo?");
  m.textos.statusAtualiza = QStringLiteral("Atulizando registro...");
  m.textos.statusProcura = QStringLiteral("Definindo chave de pesquisa...");
  m.textos.tituloInclusao = QStringLiteral("Inclusão Grupos");
  m.textos.tituloInclusaoFalha = QStringLiteral("Inclusão Tabela grupos");
  m.textos.tituloAtualiza = QStringLiteral("Atualiza Grupo");
  m.textos.tituloAtualizaFalha = QStringLiteral("Atualização Tabela Grupos");
  m.textos.tituloProcura = QStringLiteral("Procura Tabela Grupos");
  m.textos.tituloExclusao = QStringLiteral("Exclusão Tabela grupos");
  m.consultaTitulo = QStringLiteral("Grupos");
  m.consultaLayout = QStringLiteral("grupo");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrGrupo"));
  m.exclusao = [](const Cadastro::LinhaExclusao& l) { return Regras_Cadastro::rgr_excl_gru(l.codigo); };
  return m;
}

}  // namespace Parceiros

// ---- Agreements: the layout script

frmcadConvenios::frmcadConvenios() : CadastroPadrao(Parceiros::Convenios()) {
  QGridLayout* g = areaCampos();
  tdbScript = caixaTexto(QStringLiteral("tdbScript"), QStringLiteral("Caminho do arquivo de script"), 255);
  cmdScript = new QPushButton(QStringLiteral("..."), this);
  cmdScript->setObjectName(QStringLiteral("cmdScript"));
  g->addWidget(cmdScript, g->rowCount() - 1, 2);
  cmdEdit = new QPushButton(this);
  cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
  cmdEdit->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  cmdEdit->setToolTip(QStringLiteral("Editar o script"));
  g->addWidget(cmdEdit, g->rowCount() - 1, 3);
  connect(cmdScript, &QPushButton::clicked, this, [this] { cmdScript_Click(); });
  connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
  enterVaiPara(chkDesab, chave);
}

std::function<void(const QString&)>& frmcadConvenios::Editor() {
  // The path goes to the desktop's editor as a file, never through a command line.
  static std::function<void(const QString&)> editor = [](const QString& caminho) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
  };
  return editor;
}

void frmcadConvenios::cmdScript_Click() {
  relatorio::PedidoArquivo pedido;
  pedido.salvar = false;
  pedido.pasta = ui::App::Path();
  pedido.filtro = QStringLiteral("Scripts DazeVovuv (*.sc$)|*.sc$");
  pedido.extensaoPadrao = QStringLiteral(".sc$");
  tdbScript->setText(relatorio::EscolheArquivo(pedido));
}

void frmcadConvenios::cmdEdit_Click() {
  if (tdbScript->text().isEmpty()) return;
  if (Editor()) Editor()(tdbScript->text());
}

bool frmcadConvenios::ConsisteDepoisDaChave() {
  const QString digitos = chave->text().remove(QRegularExpression(QStringLiteral("\\D")));
  if (!Ver_cgccpf::dvcgc(digitos, false)) {
    mensagem(QStringLiteral("CNPJ inválido! Corrija!"), "64", QStringLiteral("Consistência"));
    chave->setFocus();
    return false;
  }
  return true;
}

void frmcadConvenios::GravaCamposProprios(db::Recordset& rs) {
  rs.setValue(QStringLiteral("conv_script"), nuloSeVazio(tdbScript->text().toLower()));
}

void frmcadConvenios::MostraCamposProprios(db::Recordset& rs) {
  tdbScript->setText(NuloTexto(rs.value(QStringLiteral("conv_script"))));
}

// ---- Collaborators

namespace {

const char* const kStatus[] = {"C", "E", "V", "T"};

// A stored decimal, 0 for Null.
QVariant decimalOuZero(const QVariant& v) { return vb::IsNull(v) || !v.isValid() ? QVariant(0) : v; }

}  // namespace

namespace Parceiros {

Membro Colaboradores() {
  Membro m = Registros::Base("frmcadColaboradores", "Cadastro de Colaboradores", "colaboradores", "col_codigo",
                             "col_nome", "col_desabilitado");
  m.nuloDesabilitado = Cadastro::FlagNulo::Marcado;
  m.digitos = 9;
  m.caixaDescricao = QStringLiteral("tdbNome");
  m.rotuloDescricao = QStringLiteral("Nome");
  m.procuraComoDigitada = true;
  m.textos.statusExclusao = QStringLiteral("Excluindo registro...");
  m.textos.statusChave = QStringLiteral("Consistindo código...");
  m.textos.faltaChave = QStringLiteral("Código do colaborador não pode ser zero.");
  m.textos.statusDescricao = QStringLiteral("Consistindo nome...");
  m.textos.faltaDescricao = QStringLiteral("Nome não pode ser em branco.");
  m.textos.incluirRecusa = QStringLiteral("colaborador já cadastrado.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir o colaborador.");
  m.textos.atualizarRecusa = QStringLiteral("colaborador não cadastrado.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão do colaborador?");
  m.semLinhaExclusao = Cadastro::SemLinhaExclusao::PerguntaESai;
  m.textos.statusAtualiza = QStringLiteral("Atualizando registro...");
  m.textos.statusProcura = QStringLiteral("Definindo chave de pesquisa...");
  Cadastro::TitulosTabela(m.textos, QStringLiteral("colaboradores"));
  m.textos.tituloAtualizaFalha = m.textos.tituloAtualiza;
  m.textos.tituloAtualiza = m.textos.tituloInclusao;  // the refusal of an update carries the include title
  m.consultaTitulo = QStringLiteral("Colaborador");
  m.consultaLayout = QStringLiteral("colaboradores");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrColaboradores"));
  m.exclusao = [](const Cadastro::LinhaExclusao& l) {
    auto t = [&](const char* c) { return NuloTexto(l.linha->value(QString::fromLatin1(c))); };
    return Regras_Cadastro::rgr_excl_colab(t("emp_codigo"), t("col_codigo"), t("col_status"));
  };
  return m;
}

}  // namespace Parceiros

frmcadColaboradores::frmcadColaboradores() : CadastroPadrao(Parceiros::Colaboradores()) {
  QGridLayout* g = areaCampos();
  auto caixa = [&](const char* nome, const char* rotulo, int tamanho) {
    return caixaTexto(QString::fromLatin1(nome), QString::fromUtf8(rotulo), tamanho);
  };
  tdbApelido = caixa("tdbApelido", "Apelido", 20);
  tdbNumRg = caixa("tdbNumRg", "RG", 12);
  tdbNumRg->setInputMask(QStringLiteral("99.999.999-9"));
  cmbStatus = campo(QStringLiteral("Status"), new QComboBox(this));
  cmbStatus->setObjectName(QStringLiteral("cmbStatus"));
  cmbStatus->setToolTip(QStringLiteral("* status"));
  cmbStatus->addItems({QStringLiteral("Comprador"), QStringLiteral("Empregado"), QStringLiteral("Vendedor"),
                       QStringLiteral("Entregador")});
  imgFiltro = new QLabel(QStringLiteral("\u25BC"), this);
  imgFiltro->setObjectName(QStringLiteral("imgFiltro3"));
  imgFiltro->setToolTip(QStringLiteral("filtro de status ativado"));
  imgNaoFiltro = new QLabel(QStringLiteral("\u25BD"), this);
  imgNaoFiltro->setObjectName(QStringLiteral("imgNaoFiltro3"));
  imgNaoFiltro->setToolTip(QStringLiteral("filtro de status desativado"));
  imgNaoFiltro->hide();
  g->addWidget(imgFiltro, g->rowCount() - 1, 2);
  g->addWidget(imgNaoFiltro, g->rowCount() - 1, 2);
  imgFiltro->installEventFilter(this);
  imgNaoFiltro->installEventFilter(this);
  tdbEnder = caixa("tdbEnder", "Logradouro", 50);
  tdbBairro = caixa("tdbBairro", "Bairro", 20);
  TdbCEP = caixa("TdbCEP", "CEP", 9);
  TdbCEP->setInputMask(QStringLiteral("99999\\-999"));
  tdbCidade = caixa("tdbCidade", "Cidade", 30);
  cmbUF = campo(QStringLiteral("UF"), new QComboBox(this));
  cmbUF->setObjectName(QStringLiteral("cmbUF"));
  cmbUF->addItems(FuncoesDiv::UFs());
  tdbFone = caixa("tdbFone", "Fone", 15);
  tdbCelular = caixa("tdbCelular", "Celular", 20);
  tdbEMail = caixa("tdbEMail", "e-mail", 30);
  tdbVALOR_HORA = campo(QStringLiteral("Valor Hora"), new CaixaNumero(this, QStringLiteral("###,##0.00")));
  tdbVALOR_HORA->setObjectName(QStringLiteral("tdbVALOR_HORA"));
  tdbVALOR_HORA->setMaximo(99999);
  tdbComissao = campo(QStringLiteral("% Comissão"), new CaixaNumero(this, QStringLiteral("##0.00")));
  tdbComissao->setObjectName(QStringLiteral("tdbComissao"));
  tdbComissao->setMaximo(999.99);
  tdbComissao->setNegativos(false);
  tdbComissao->setToolTip(QStringLiteral("Percentual de comissão que o vendedor irá receber"));
  cmdComissao = new QPushButton(QStringLiteral("Comissão"), this);
  cmdComissao->setObjectName(QStringLiteral("cmdComissao"));
  cmdComissao->setEnabled(false);
  g->addWidget(cmdComissao, g->rowCount(), 1, Qt::AlignLeft);
  connect(cmbStatus, &QComboBox::currentIndexChanged, this,
          [this](int i) { cmdComissao->setEnabled(i == 2); });
  connect(cmdComissao, &QPushButton::clicked, this, [this] { cmdComissao_Click(); });
  enterVaiPara(cmbStatus, tdbEnder);
  enterVaiPara(cmbUF, tdbFone);
  enterVaiPara(chkDesab, chave);
  cmbUF->setCurrentIndex(-1);
  cmbStatus->setCurrentIndex(0);
}

void frmcadColaboradores::cmdComissao_Click() {
  ExecutaBotaoCadastro(QStringLiteral("btnCadCom"));
  QWidget* comissoes = Formularios::Carregada(QStringLiteral("frmcadComissoes"));
  if (!comissoes || !adoRSCadastro.isOpen() || adoRSCadastro.Eof() || adoRSCadastro.Bof()) return;
  if (auto* vend = comissoes->findChild<QComboBox*>(QStringLiteral("cmbVend"))) {
    vend->setCurrentIndex(vend->findData(adoRSCadastro.value(QStringLiteral("col_codigo")).toInt()));
    vend->setFocus();
  }
}

bool frmcadColaboradores::filtroStatus() const { return imgNaoFiltro->isHidden(); }

void frmcadColaboradores::alternaFiltroStatus() { imgNaoFiltro->setVisible(filtroStatus()); }

bool frmcadColaboradores::eventFilter(QObject* o, QEvent* e) {
  if ((o == imgFiltro || o == imgNaoFiltro) && e->type() == QEvent::MouseButtonRelease) {
    alternaFiltroStatus();
    return true;
  }
  return CadastroPadrao::eventFilter(o, e);
}

bool frmcadColaboradores::ConsisteCamposProprios() {
  struct Exigido {
    const char* status;
    const char* mensagem;
    QWidget* campo;
    bool falta;
  };
  const Exigido exigidos[] = {
      {"Consistindo apelido...", "Apelido não pode ser em branco.", tdbApelido, tdbApelido->text().trimmed().isEmpty()},
      {"Consistindo endereço...", "Endereço não pode ser em branco.", tdbEnder, tdbEnder->text().trimmed().isEmpty()},
      {"Consistindo CEP...", "CEP não pode ter menos de 8 (oito) algarismos.", TdbCEP,
       FuncoesDiv::SoNumeros(TdbCEP->text()).size() < 8},
      {"Consistindo cidade...", "Cidade não pode ser em branco.", tdbCidade, tdbCidade->text().trimmed().isEmpty()},
      {"Consistindo UF...", "UF não pode ser em branco.", cmbUF, cmbUF->currentIndex() < 0},
  };
  for (const Exigido& x : exigidos) {
    FuncoesDiv::MensagemStatus(QString::fromUtf8(x.status));
    if (x.falta) {
      mensagem(QString::fromUtf8(x.mensagem), "64", QStringLiteral("Consistência"));
      x.campo->setFocus();
      return false;
    }
  }
  // The number boxes refuse what is not a value or lies beyond their range.
  return tdbVALOR_HORA->consiste() && tdbComissao->consiste();
}

void frmcadColaboradores::GravaCamposProprios(db::Recordset& rs) {
  auto grava = [&](const char* coluna, const QString& t) { rs.setValue(QString::fromLatin1(coluna), nuloSeVazio(t)); };
  grava("col_apelido", tdbApelido->text().toUpper());
  grava("col_ender", tdbEnder->text());
  grava("col_bairro", tdbBairro->text().toUpper());
  grava("col_cidade", tdbCidade->text().toUpper());
  grava("col_uf", cmbUF->currentText().toUpper());
  grava("col_cep", FuncoesDiv::SoNumeros(TdbCEP->text()));
  grava("col_fone", tdbFone->text().toUpper());
  grava("col_celular", tdbCelular->text().toUpper());
  grava("col_email", tdbEMail->text().toLower());
  rs.setValue(QStringLiteral("col_status"), QString::fromLatin1(kStatus[qBound(0, cmbStatus->currentIndex(), 3)]));
  // The RG box's text keeps the blanks of untyped positions; the bare mask is no RG.
  grava("col_rg", FuncoesDiv::SoNumeros(tdbNumRg->text()).isEmpty() ? QString() : tdbNumRg->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')));
  rs.setValue(QStringLiteral("col_valor_hora"), tdbVALOR_HORA->valorOuZero());
  rs.setValue(QStringLiteral("col_comissao"), tdbComissao->valorOuZero());
}

void frmcadColaboradores::MostraCamposProprios(db::Recordset& rs) {
  auto texto = [&](const char* c) { return NuloTexto(rs.value(QString::fromLatin1(c))); };
  tdbApelido->setText(texto("col_apelido"));
  tdbEnder->setText(texto("col_ender"));
  tdbBairro->setText(texto("col_bairro"));
  tdbCidade->setText(texto("col_cidade"));
  tdbFone->setText(texto("col_fone"));
  tdbCelular->setText(texto("col_celular"));
  tdbEMail->setText(texto("col_email"));
  tdbNumRg->setText(texto("col_rg"));
  tdbComissao->setValor(decimalOuZero(rs.value(QStringLiteral("col_comissao"))));
  tdbVALOR_HORA->setValor(decimalOuZero(rs.value(QStringLiteral("col_valor_hora"))));
  cmbUF->setCurrentIndex(FuncoesDiv::IndiceUF(texto("col_uf")));
  const QString cep = FuncoesDiv::SoNumeros(texto("col_cep"));
  TdbCEP->setText(cep.isEmpty() ? QString() : cep.rightJustified(8, QLatin1Char('0')));
  const QString st = texto("col_status");
  cmbStatus->setCurrentIndex(st == QLatin1String("C") ? 0 : st == QLatin1String("E") ? 1 : st == QLatin1String("V") ? 2 : 3);
}

void frmcadColaboradores::LimpaCamposProprios() {
  cmbUF->setCurrentIndex(-1);
  cmbStatus->setCurrentIndex(0);
  tdbNumRg->clear();
  TdbCEP->clear();
}

void frmcadColaboradores::CondicoesProprias(QStringList& condicoes, QVariantList& valores) {
  if (!tdbApelido->text().trimmed().isEmpty()) {
    condicoes << FuncoesDiv::TextoBuscaSQL(QStringLiteral("col_apelido")) + QStringLiteral(" like ?");
    valores << QStringLiteral("%") + FuncoesDiv::TextoBusca(tdbApelido->text()) + QStringLiteral("%");
  }
  if (filtroStatus()) {
    condicoes << QStringLiteral("col_status = ?");
    valores << QString::fromLatin1(kStatus[qBound(0, cmbStatus->currentIndex(), 3)]);
  }
}
