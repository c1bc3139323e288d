#include "masterdata/registros/Registros.h"
#include "masterdata/cadastro/ListasCadastro.h"

#include "common/FuncoesDiv.h"
#include "masterdata/RegrasExclusao.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

using Cadastro::ColunaLista;
using Cadastro::FlagNulo;
using Cadastro::LinhaExclusao;
using Cadastro::Membro;
using FuncoesDiv::MensagemStatus;

namespace Registros {

Membro Base(const QString& janela, const QString& titulo, const QString& tabela, const QString& chave,
            const QString& descricao, const QString& flag) {
  Membro m;
  m.janela = janela;
  m.legenda = titulo;
  m.tituloContagem = titulo;
  m.roteamento = Cadastro::Roteamento::AoSoltar;
  m.tabela = tabela;
  m.colunaChave = chave;
  m.colunaDescricao = descricao;
  m.colunaDesabilitado = flag;
  m.colunaData = QStringLiteral("dat_alteracao");
  m.textos.statusExclusao = QStringLiteral("Excluindo registro...        ");
  return m;
}

Cadastro::DesenhoLista Lista(const QString& nome, const QString& titulo, QList<ColunaLista> colunas) {
  Cadastro::DesenhoLista d;
  d.nome = nome;
  d.titulo = titulo;
  d.legenda = titulo;
  d.colunas = std::move(colunas);
  return d;
}

ColunaLista Coluna(const QString& titulo, const QString& campo, const QString& coluna, double esquerda,
                   double largura) {
  ColunaLista c;
  c.titulo = titulo;
  c.campo = campo;
  c.coluna = coluna;
  c.esquerda = esquerda;
  c.largura = largura;
  c.comoTexto = true;
  return c;
}

namespace {

const QString kEmBranco = QStringLiteral("Descrição não pode ser em branco.");

// The two small types tables: a two-digit code, a description of 30, the selector of the
// current company shown though the rows belong to no company.
Membro Tipo(const QString& janela, const QString& titulo, const QString& tabela, const QString& prefixo) {
  Membro m = Base(janela, titulo, tabela, prefixo + QStringLiteral("_codigo"), prefixo + QStringLiteral("_descricao"),
                  prefixo + QStringLiteral("_desabilitado"));
  m.escopo = Cadastro::Escopo::Tabela;
  m.seletor = true;
  m.nuloDesabilitado = FlagNulo::Marcado;
  m.caixaChave = QStringLiteral("tdbCodigo");
  m.rotuloChave = QStringLiteral("Código");
  m.digitos = 2;
  m.tamanhoDescricao = 30;
  m.procuraComoDigitada = true;
  m.textos.statusChave = QStringLiteral("Consistindo código...");
  m.textos.faltaDescricao = kEmBranco;
  m.textos.statusAtualiza = QStringLiteral("Atulizando registro...");
  m.textos.statusProcura = QStringLiteral("Definindo chave de pesquisa...");
  return m;
}

}  // namespace

Membro Especies() {
  Membro m = Base("frmcadEspecies", "Cadastro de Espécies", "especies", "esp_codigo", "esp_descricao",
                  "esp_desabilitado");
  m.escopo = Cadastro::Escopo::Tabela;
  m.nuloDesabilitado = FlagNulo::Marcado;
  m.caixaDescricao = QStringLiteral("TdbDescricao");
  m.rotuloChave = QStringLiteral("Código");
  m.digitos = 9;
  m.tamanhoDescricao = 20;
  m.procuraComoDigitada = true;
  m.textos.faltaChave = QStringLiteral("Código da Espécie não pode ser zero.");
  m.textos.faltaDescricao = kEmBranco;
  m.textos.incluirRecusa = QStringLiteral("Espécie já cadastrada.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir a Espécie.");
  m.textos.atualizarRecusa = QStringLiteral("Espécie não cadastrada.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão da Espécie?");
  m.textos.statusAtualiza = QStringLiteral("Atulizando registro...");
  m.textos.statusProcura = QStringLiteral("Definindo chave de pesquisa...");
  m.textos.tituloInclusao = QStringLiteral("Inclusão Espécie");
  m.textos.tituloInclusaoFalha = QStringLiteral("Inclusão Tabela Espécies");
  m.textos.tituloAtualiza = QStringLiteral("Atualiza Espécie");
  m.textos.tituloAtualizaFalha = QStringLiteral("Atualização Tabela Espécies");
  m.textos.tituloProcura = QStringLiteral("Procura Tabela Espécies");
  m.textos.tituloExclusao = QStringLiteral("Exclusão Tabela Espécies");
  m.consultaTitulo = QStringLiteral("Especies");
  m.consultaLayout = QStringLiteral("especies");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrEspecie"));
  m.exclusao = [](const LinhaExclusao& l) {
    // An empty or unreadable code names no species: nothing is deleted.
    bool ok = false;
    const int codigo = l.codigo.toInt(&ok);
    return ok && codigo != 0 && Regras_Cadastro::rgr_excl_especie(codigo);
  };
  return m;
}

Membro TiposManutencao() {
  Membro m = Tipo("frmcadTipoManut", "Cadastro de Tipo de Manutenção", "tipo_manutencao", "man");
  m.textos.faltaChave = QStringLiteral("Código do Tipo de Manutenção não pode ser zero.");
  m.textos.incluirRecusa = QStringLiteral("Tipo de Manutenção já cadastrado.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir o tipo de manutenção.");
  m.textos.atualizarRecusa = QStringLiteral("Tipo de Manutenção não cadastrado.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão do Tipo de Manutenção?");
  m.textos.tituloInclusao = QStringLiteral("Inclusão Tipo de Manutenção");
  m.textos.tituloInclusaoFalha = QStringLiteral("Inclusão Tabela TIPO_MENUTENCAO");
  m.textos.tituloAtualiza = QStringLiteral("Atualiza Tipo de Menutenção");
  m.textos.tituloAtualizaFalha = QStringLiteral("Atualização Tabela Tipo Manutenção");
  m.textos.tituloProcura = QStringLiteral("Procura Tabela Tipo de Manutenção");
  m.textos.tituloProcuraFalha = QStringLiteral("Procura Tabela Tipo Manutencao");
  m.textos.tituloExclusao = QStringLiteral("Exclusão Tabela Tipo Manutenção");
  m.consultaTitulo = QStringLiteral("Tipo de Manutenção");
  m.consultaLayout = QStringLiteral("Tipo_Manutencao");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrTipoManut"));
  m.exclusao = [](const LinhaExclusao& l) { return Regras_Cadastro::rgr_excl_manut(l.codigo); };
  return m;
}

Membro TiposDocumento() {
  Membro m = Tipo("frmcadTipoDocto", "Cadastro de Tipo de Documento", "tipo_docto", "tip");
  m.tituloContagemMostra = QStringLiteral("Cadastro de Tipo de Documentos");
  m.textos.faltaChave = QStringLiteral("Código de Tipos de Documentos não pode ser zero.");
  m.textos.incluirRecusa = QStringLiteral("Tipo de Documento já cadastrado.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir o tipo de documento.");
  m.textos.atualizarRecusa = QStringLiteral("Tipo de Documento não cadastrado.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão do Tipo de Documento?");
  m.textos.tituloInclusao = QStringLiteral("Inclusão Tipo de Documento");
  m.textos.tituloInclusaoFalha = QStringLiteral("Inclusão Tabela TIPO_DOCTO");
  m.textos.tituloAtualiza = QStringLiteral("Atualiza Tipo de Documento");
  m.textos.tituloAtualizaFalha = QStringLiteral("Atualização Tabela Tipo Docto");
  m.textos.tituloProcura = QStringLiteral("Procura Tabela Tipo de Documento");
  m.textos.tituloProcuraFalha = QStringLiteral("Procura Tabela Tipo Docto");
  m.textos.tituloExclusao = QStringLiteral("Exclusão Tabela Tipo Docto");
  m.consultaTitulo = QStringLiteral("Tipo de Documento");
  m.consultaLayout = QStringLiteral("tipodocto");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrTipoDocto"));
  m.exclusao = [](const LinhaExclusao& l) { return Regras_Cadastro::rgr_excl_tip(l.codigo); };
  return m;
}

Membro CentrosCusto() {
  Membro m = Base("frmcadCCusto", "Cadastro de Centros de Custos", "ccusto", "cc_codigo", "cc_descricao",
                  "cc_desabilitado");
  m.nuloDesabilitado = FlagNulo::Limpo;
  m.ordem = QStringLiteral("emp_codigo, cc_codigo");
  m.caixaDescricao = QStringLiteral("TdbDescricao");
  m.tamanhoDescricao = 50;
  m.rotuloChave = QStringLiteral("Código");
  m.digitos = 9;
  m.textos.faltaChave = QStringLiteral("Código do centro de custos não pode ser zero.");
  m.textos.faltaDescricao = kEmBranco;
  m.textos.incluirRecusa = QStringLiteral("Centro de Custos já cadastrado.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir o centro de custo.");
  m.textos.atualizarRecusa = QStringLiteral("Centro de custos não cadastrado.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão do Centro de Custos?");
  m.textos.statusAtualiza = QStringLiteral("Atulizando registro...");
  m.textos.statusProcura = QStringLiteral("Definindo chave de pesquisa...");
  m.textos.tituloInclusao = QStringLiteral("Inclusão Centros de Custos");
  m.textos.tituloInclusaoFalha = QStringLiteral("Inclusão Tabela ccusto");
  m.textos.tituloAtualiza = QStringLiteral("Atualiza Centros de Custos");
  m.textos.tituloAtualizaFalha = QStringLiteral("Atualização Tabela Centros de Custos");
  m.textos.tituloProcura = QStringLiteral("Procura Tabela Centros de Custos");
  m.textos.tituloExclusao = QStringLiteral("Exclusão Tabela ccusto");
  m.consultaTitulo = QStringLiteral("Centros de Custos");
  m.consultaLayout = QStringLiteral("ccusto");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrCCusto"));
  m.exclusao = [](const LinhaExclusao& l) { return Regras_Cadastro::rgr_excl_cc(l.empresa.toInt(), l.codigo); };
  return m;
}

Membro ClassificacoesFiscais() {
  Membro m = Base("frmcadClasFiscal", "Cadastro de Classificações Fiscais", "clasfiscal", "cf_codigo", "cf_descr",
                  "cf_desabilitado");
  m.nuloDesabilitado = FlagNulo::Limpo;
  m.tipoChave = Cadastro::TipoChave::Texto;
  m.caixaChave = QStringLiteral("tdbCodigo");
  m.rotuloChave = QStringLiteral("Código");
  m.digitos = 2;
  m.tamanhoDescricao = 50;
  m.textos.faltaChave = QStringLiteral("Informe o código da classificação.");
  m.textos.incluirRecusa = QStringLiteral("Classificação fiscal já cadastrada.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir a classificação fiscal.");
  m.textos.atualizarRecusa = QStringLiteral("Classificação Fiscal não cadastrada.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão da Classificação Fiscal?");
  Cadastro::TitulosTabela(m.textos, QStringLiteral("clasfiscal"));
  m.consultaTitulo = QStringLiteral("Classificação");
  m.consultaLayout = QStringLiteral("clasfiscal");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrClasFiscal"));
  m.exclusao = [](const LinhaExclusao& l) { return Regras_Cadastro::rgr_excl_cf(l.empresa, l.codigo); };
  return m;
}

}  // namespace Registros

// ---- Payment species: the cheque flag

frmcadEspecies::frmcadEspecies() : CadastroPadrao(Registros::Especies()) {
  chkCheque = new QCheckBox(QStringLiteral("Cheque"), this);
  chkCheque->setObjectName(QStringLiteral("chkCheque"));
  chkCheque->setToolTip(QStringLiteral("solicita informações do cheque na venda caso está opção esteja selecionada"));
  areaCampos()->addWidget(chkCheque, 0, 0);
  enterVaiPara(chkCheque, chkDesab);
}

void frmcadEspecies::GravaCamposProprios(db::Recordset& rs) {
  rs.setValue(QStringLiteral("esp_cheque"), chkCheque->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

void frmcadEspecies::MostraCamposProprios(db::Recordset& rs) {
  chkCheque->setChecked(FuncoesDiv::NuloTexto(rs.value(QStringLiteral("esp_cheque"))) == QLatin1String("S"));
}

// ---- Document types: the abbreviation and the invoice mark

frmcadTipoDocto::frmcadTipoDocto() : CadastroPadrao(Registros::TiposDocumento()) {
  tdbDescAbrev = caixaTexto(QStringLiteral("tdbDescAbrev"), QStringLiteral("Desc. Abrev."), 10);
  Chkfatura = new QCheckBox(QStringLiteral("Fatura"), this);
  Chkfatura->setObjectName(QStringLiteral("Chkfatura"));
  areaCampos()->addWidget(Chkfatura, 1, 0);
  enterVaiPara(Chkfatura, chkDesab);
}

bool frmcadTipoDocto::ConsisteCamposProprios() {
  MensagemStatus(QStringLiteral("Consistindo descrição abreviada..."));
  if (!tdbDescAbrev->text().trimmed().isEmpty()) return true;
  mensagem(QStringLiteral("Descrição Abreviada não pode ser em branco."), "64", QStringLiteral("Consistência"));
  tdbDescAbrev->setFocus();
  return false;
}

void frmcadTipoDocto::GravaCamposProprios(db::Recordset& rs) {
  rs.setValue(QStringLiteral("tip_desc_abrev"), tdbDescAbrev->text().toUpper());
  rs.setValue(QStringLiteral("tip_fatura"), Chkfatura->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

void frmcadTipoDocto::MostraCamposProprios(db::Recordset& rs) {
  tdbDescAbrev->setText(FuncoesDiv::NuloTexto(rs.value(QStringLiteral("tip_desc_abrev"))));
  const QString fatura = FuncoesDiv::NuloTexto(rs.value(QStringLiteral("tip_fatura")));
  if (fatura == QLatin1String("S") || fatura == QLatin1String("N")) Chkfatura->setChecked(fatura == QLatin1String("S"));
}
