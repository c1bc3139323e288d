#pragma once
// The company, fiscal and financial registers as their user sees them: one description
// per member for the behaviour the family gives them all, and the helpers of their tests.

#include "masterdata/tests/CadastroFixture.h"

#include "masterdata/registros/Registros.h"
#include "masterdata/registros/frmcadCondicoes.h"
#include "masterdata/registros/frmcadNatOper.h"
#include "masterdata/registros/frmcadPOS.h"
#include "masterdata/registros/frmcadOperDC.h"
#include "masterdata/registros/frmcadPlanoContas.h"
#include "platform/widgets/CaixaNumero.h"

#include <QComboBox>
#include <QSpinBox>
#include <functional>

namespace registrostest {

struct Registro : cadastrotest::Descricao {
  bool empresa;        // the rows belong to the current company
  bool texto;          // the key is typed text (no next code, "0" is a key)
  bool nuloMarcado;    // a Null flag shows ticked (else cleared)
  const char* caixaChave;
  const char* contagem;        // caption before the count at load and after Limpar
  const char* contagemMostra;  // caption before the count once a row is shown
  const char* faltaChave;
  const char* faltaDescricao;
  const char* jaCadastrado;
  const char* tituloInclusao;
  const char* naoCadastrado;
  const char* tituloAtualiza;
  const char* tituloProcura;
  const char* pergunta;
  const char* tituloExclusao;
  const char* referencia;  // a row that keeps key 5 in use (company 1); empty: the rule probes nothing
  const char* recusa;
  const char* consultaTitulo;
  const char* listaTitulo;  // empty: a print of its own, or none
  // Further columns of a stored row, and their values for a key.
  const char* colunasExtras;
  std::function<QVariantList(int)> valoresExtras;
  // Fills the member's own required boxes.
  std::function<void(CadastroPadrao*)> preenche;

  QString legenda(int n, bool mostra = false) const {
    return QString::fromUtf8(mostra ? contagemMostra : contagem) + " - [Registros Atuais: " + QString::number(n) + "]";
  }
};

inline void semExtras(CadastroPadrao*) {}

inline const std::vector<Registro>& Todos() {
  static const std::vector<Registro> r = {
      {"btnCadastrosEspecies", "frmcadEspecies", "especies", "esp_codigo", "esp_descricao", "esp_desabilitado", false,
       false, true, "TdbNum", "Cadastro de Espécies", "Cadastro de Espécies", "Código da Espécie não pode ser zero.",
       "Descrição não pode ser em branco.", "Espécie já cadastrada.", "Inclusão Espécie", "Espécie não cadastrada.",
       "Atualiza Espécie", "Procura Tabela Espécies", "Confirma Exclusão da Espécie?", "Exclusão Tabela Espécies",
       "insert into mov_caixa_esp (esp_codigo) values (5)",
       "Existem lançamentos para esta espécie! Exclusão não permitida!", "Especies", "Espécies", "", nullptr,
       semExtras},
      {"btnTipoManut", "frmcadTipoManut", "tipo_manutencao", "man_codigo", "man_descricao", "man_desabilitado", false,
       false, true, "tdbCodigo", "Cadastro de Tipo de Manutenção", "Cadastro de Tipo de Manutenção",
       "Código do Tipo de Manutenção não pode ser zero.", "Descrição não pode ser em branco.",
       "Tipo de Manutenção já cadastrado.", "Inclusão Tipo de Manutenção", "Tipo de Manutenção não cadastrado.",
       "Atualiza Tipo de Menutenção", "Procura Tabela Tipo de Manutenção", "Confirma Exclusão do Tipo de Manutenção?",
       "Exclusão Tabela Tipo Manutenção", "", "", "Tipo de Manutenção", "Relação de Tipos de Manutenções", "", nullptr,
       semExtras},
      {"btntipodocto", "frmcadTipoDocto", "tipo_docto", "tip_codigo", "tip_descricao", "tip_desabilitado", false, false,
       true, "tdbCodigo", "Cadastro de Tipo de Documento", "Cadastro de Tipo de Documentos",
       "Código de Tipos de Documentos não pode ser zero.", "Descrição não pode ser em branco.",
       "Tipo de Documento já cadastrado.", "Inclusão Tipo de Documento", "Tipo de Documento não cadastrado.",
       "Atualiza Tipo de Documento", "Procura Tabela Tipo de Documento", "Confirma Exclusão do Tipo de Documento?",
       "Exclusão Tabela Tipo Docto", "insert into pagar (emp_codigo, tip_codigo) values (1, 5)",
       "Esse Tipo de Documento está associado na Tabela de Títulos a Pagar ! Exclusão não permitida!",
       "Tipo de Documento", "Relação de Tipos de Documentos", ", tip_desc_abrev, tip_fatura",
       [](int) { return QVariantList{"ABREV", "N"}; },
       [](CadastroPadrao* w) { static_cast<frmcadTipoDocto*>(w)->tdbDescAbrev->setText("abr"); }},
      {"btnCadastrosCentros", "frmcadCCusto", "ccusto", "cc_codigo", "cc_descricao", "cc_desabilitado", true, false,
       false, "TdbNum", "Cadastro de Centros de Custos", "Cadastro de Centros de Custos",
       "Código do centro de custos não pode ser zero.", "Descrição não pode ser em branco.",
       "Centro de Custos já cadastrado.", "Inclusão Centros de Custos", "Centro de custos não cadastrado.",
       "Atualiza Centros de Custos", "Procura Tabela Centros de Custos", "Confirma Exclusão do Centro de Custos?",
       "Exclusão Tabela ccusto", "insert into mov_caixa_cc (emp_codigo, login_id, cx_data, cx_seq, cc_num) "
       "values (1, 'ana', '2026-01-15 10:00:00', 1, 5)",
       "Existe movimentação de caixa com esse centro de custos! Exclusão não permitida!", "Centros de Custos",
       "Centros de Custos", "", nullptr, semExtras},
      {"btnCadClasFiscal", "frmcadClasFiscal", "clasfiscal", "cf_codigo", "cf_descr", "cf_desabilitado", true, true,
       false, "tdbCodigo", "Cadastro de Classificações Fiscais", "Cadastro de Classificações Fiscais",
       "Informe o código da classificação.", "Informe a descrição.", "Classificação fiscal já cadastrada.",
       "Inclusão Tabela clasfiscal", "Classificação Fiscal não cadastrada.", "Atualiza Tabela clasfiscal",
       "Procura Tabela clasfiscal", "Confirma Exclusão da Classificação Fiscal?", "Exclusão Tabela clasfiscal",
       "insert into impostos (emp_codigo, imp_clasfiscal) values (1, '5')",
       "Existem Impostos cadastrados com essa classificação fiscal. Exclusão não permitida!", "Classificação",
       "Classificação Fiscal", "", nullptr, semExtras},
      {"btnCadNatOper", "frmcadNatOper", "nat_operacao", "no_codigo", "no_descr", "no_desabilitado", true, true, true,
       "tdbCodigo", "Cadastro de Naturezas de Operação", "Cadastro de Naturezas de Operação",
       "Informe o código da natureza.", "Informe a descrição.", "Natureza da operação já cadastrada.",
       "Inclusão Tabela nat_operacao", "Natureza da operação não cadastrada.", "Inclusão Tabela nat_operacao",
       "Procura Tabela nat_operacao", "Confirma Exclusão da Natureza da Operação?", "Exclusão Tabela nat_operacao",
       "insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_natoper, ped_nocomp) "
       "values (1, 1, 1, 'X', '5', 'A')",
       "Existe(m) pedidos dessa natureza de operação fiscal! Exclusão não permitida!", "Natureza de Operação",
       "Relação Natureza Operação", ", no_comp, no_tipo", [](int) { return QVariantList{"A", 1}; },
       [](CadastroPadrao* w) { static_cast<frmcadNatOper*>(w)->tdbComp->setText("a"); }},
      {"btnCadDebCredCaixa", "frmcadOperDC", "operacoes_dc", "odc_num", "odc_descricao", "odc_desabilitado", false,
       false, true, "TdbNum", "Cadastro de Operações de Débito/Crédito", "Cadastro de Operações de Débito/Crédito",
       "Número não pode ser zero.", "Descrição não pode estar em branco.", "Operação já cadastrada.",
       "Inclusão Tabela operacoes_dc", "Operação não cadastrada.", "Atualiza Tabela operacoes_dc",
       "Procura Tabela operacoes_dc", "Confirma Exclusão da Operação?", "Exclusão Tabela operacoes_dc",
       "insert into mov_caixa (emp_codigo, login_id, cx_data, odc_num) values (2, 'ana', '2026-01-15 10:00:00', 5)",
       "Existe movimentação de caixa com essa operação! Exclusão não permitida!", "Operação",
       "Operações de Débito/Crédito", ", odc_tipo, odc_classe", [](int) { return QVariantList{"C", 1}; }, semExtras},
      {"btnCadastrosContas", "frmcadPlanoContas", "plano_contas", "pc_codigo", "pc_descricao", "pc_desabilitado", true,
       false, true, "TdbNum", "Cadastro de Contas Contábeis", "Cadastro de Planos de Contas",
       "Código da conta não pode ser zero.", "Descrição não pode ser em branco.", "Conta Contábel já cadastrado.",
       "Inclusão Tabela plano_contas", "Plano de contas não cadastrado.", "Atualiza Tabela plano_contas",
       "Procura Tabela plano_contas", "Confirma Exclusão do Plano de Contas?", "Exclusão Tabela plano_contas",
       "insert into bancos (emp_codigo, pc_codigo) values (1, 5)",
       "Existe(m) conta(s) bancária(s) com essa conta contábil! Exclusão não permitida!", "Conta", "Plano de Contas",
       ", pc_tipo, pc_natureza, pc_conta",
       // The rows follow the account number: numbered as the codes, they keep the codes' order.
       [](int codigo) { return QVariantList{"D", "F", QString("01.%1").arg(codigo, 2, 10, QLatin1Char('0'))}; },
       [](CadastroPadrao* w) {
         auto* p = static_cast<frmcadPlanoContas*>(w);
         p->cmbTipo->setCurrentIndex(0);
         p->cmbNatureza->setCurrentIndex(1);
         p->tdbDt_Saldo->setText("01032026");
       }},
      {"btnCadastroCond", "frmcadCondicoes", "cond_pagto", "cpr_num", "cpr_descricao", "cpr_desabilitado", true, false,
       false, "TdbNum", "Cadastro de Condições de Pagamento", "Cadastro de Condições de Pagamento",
       "Número não pode ser zero.", "Descrição não pode ser em branco.", "Condição já cadastrada.",
       "Inclusão Tabela cond_pagto", "Condição não cadastrada.", "Inclusão Tabela cond_pagto",
       "Procura Tabela cond_pagto", "Confirma Exclusão da Condição de Pagamento?", "Exclusão Tabela cond_pagto",
       "insert into clifor_fat (cf_docto, emp_codigo, est_codigo, cpr_num) values ('D', 1, 1, 5)",
       "Existe(m) cliente(s) com esta condição de pagamento! Exclusão não permitida!", "Condição", "", "", nullptr,
       [](CadastroPadrao* w) {
         auto* c = static_cast<frmcadCondicoes*>(w);
         c->cmbAPartir->setCurrentIndex(0);
         c->cmbCarencia->setCurrentIndex(0);
         c->xaPrazos.clear();
         c->cmbCondicoes->setCurrentIndex(0);
         c->tdbPrazoParc->setValor(30);
         c->cmbCondicoes_Enter();
       }},
      {"btnPOS", "frmcadPOS", "pos", "pos_numero", "pos_descricao", "pos_desabilitado", true, false, true, "TdbNum",
       "Cadastro de POS", "Cadastro de POS", "Número do POS não pode ser zero.", "Descrição não pode ser em branco.",
       "POS já cadastrado.", "Inclusão Tabela pos", "POS não cadastrado.", "Inclusão Tabela pos", "Procura Tabela pos",
       "Confirma Exclusão do POS?", "Exclusão Tabela pos", "", "", "POS", "", ", est_codigo, cf_docto, pos_abrev",
       [](int) { return QVariantList{1, "D1", "AB"}; },
       [](CadastroPadrao* w) {
         auto* p = static_cast<frmcadPOS*>(w);
         p->setDocumentoCliente("D1");
         p->tdbDescAbrev->setText("ab");
       }},
  };
  return r;
}

class RegistrosTest : public cadastrotest::CadastroTest {
 protected:
  void SetUp() override {
    CadastroTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    // A card administrator the terminals can be charged to.
    cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_status) values ('D1', 'ADMINISTRADORA', 2)");
    cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_status) values ('D0', 'FORNECEDOR', 0)");
    // The four kinds of a payment condition's terms, as the catalogue creates them.
    const char* tipos[] = {"Prazo;1", "Recebido (caixa);2", "Cartão;3", "Contra-Entrega;4"};
    for (int k = 1; k <= 4; ++k)
      cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, ?, 'GERAL', ?)",
                       {QString::number(13 + k), QString::fromUtf8(tipos[k - 1])});
  }
  void limpaReferencia(const Registro& r) {
    if (*r.referencia)
      cnnBanco.Execute(QString("delete from %1").arg(QString::fromLatin1(r.referencia).section(' ', 2, 2)));
  }
  void limpaTabelas(const Registro& r) {
    cnnBanco.Execute(QString("delete from %1").arg(r.tabela));
    limpaReferencia(r);
  }
  static void digita(const Registro& r, CadastroPadrao* w, const QString& chave, const QString& descricao) {
    w->chave->setText(chave);
    w->descricao->setText(descricao);
    r.preenche(w);
  }
};

}  // namespace registrostest
