// The register lists: every design run over its register's rows through AbreRelatorio, its
// preview written to PDF and read back; the heading bands across page breaks; the
// payment-condition groups; the commission lookups.

#include "CadastroFixture.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/Relatorio.h"
#include "common/relatorio/tests/Janelas.h"
#include "masterdata/cadastro/ListasCadastro.h"
#include "masterdata/cadastro/acrListaCadastro.h"
#include "platform/db/Recordset.h"
#include "tests/support/main/Papel.h"
#include "tests/support/main/PdfText.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

using cadastrotest::CadastroTest;

class ListasCadastro : public CadastroTest {
 protected:
  struct Impressao {
    QString legenda, documento;
    QList<QStringList> paginas;
    QStringList indice;
    QSizeF folha;  // points, of the first page
  };

  void executa(const QStringList& sqls) {
    for (const QString& s : sqls) ASSERT_TRUE(cnnBanco.Execute(s)) << s.toStdString();
  }

  // The design run through AbreRelatorio over `consulta`, as a register window hands it.
  Impressao imprime(const QString& nome, const QString& consulta) {
    Impressao r;
    db::Recordset rs;
    EXPECT_TRUE(FuncoesDiv::abretabela(rs, consulta, cnnBanco, 1)) << consulta.toStdString();
    relatoriotest::Janelas janelas;
    acrListaCadastro& d = acrListaCadastro::instancia(Cadastro::ListaCadastro(nome));
    d.setRegistros(&rs);
    FuncoesDiv::AbreRelatorio(rs, d);
    if (janelas.mostradas != 1 || !janelas.paginas) {
      ADD_FAILURE() << "no preview of " << nome.toStdString();
      return r;
    }
    r.legenda = janelas.titulos.last();
    r.documento = janelas.paginas->documentName;
    for (const report::TocEntry& e : janelas.paginas->toc) r.indice << e.text;
    const QString pdf = dir.filePath(nome + QStringLiteral(".pdf"));
    report::exportPdf(*janelas.paginas, pdf);
    r.paginas = reporttest::pdfPagesOf(pdf);
    const QList<reporttest::PdfPage> palavras = reporttest::pdfWordsOf(pdf);
    if (!palavras.isEmpty()) r.folha = palavras.first().size;
    return r;
  }

  // The registers the cases write, emptied for the next case.
  void esvazia() {
    for (const char* t : {"departamentos", "especies", "clasfiscal", "nat_operacao", "tipo_docto", "precos", "tab_precos",
                          "produtos", "fabricantes", "estabelecimentos", "operacoes_dc", "plano_contas", "conveniadas",
                          "colaboradores", "comissoes", "cond_pagto", "cond_pagto_prazos", "medicos"})
      cnnBanco.Execute(QStringLiteral("delete from ") + QString::fromLatin1(t));
  }

  QTemporaryDir dir;
};

struct CasoLista {
  const char* desenho;
  QStringList linhas;      // the register's rows
  const char* consulta;    // the rows the window holds
  const char* titulo;
  const char* legenda;
  const char* documento;
  QStringList esperados;   // lines of the first page, in this order among others
  QStringList ausentes;    // texts nowhere on the page
  bool paisagem;
  QStringList indice;      // the contents entries
};

const QList<CasoLista>& casosListas() {
  static const QList<CasoLista> c = {
      {"acrDeptos",
       {"insert into departamentos (emp_codigo, dep_codigo, dep_descr) values (1, 1, 'PERFUMARIA')",
        "insert into departamentos (emp_codigo, dep_codigo, dep_descr) values (1, 2, null)"},
       "select * from departamentos where emp_codigo = 1 order by dep_codigo",
       "Departamentos de Produtos", "Departamentos", "acrDeptos.rdf",
       {"Código Descrição", "1 PERFUMARIA", "2"}, {}, false, {}},
      {"acrEspecie",
       {"insert into especies (esp_codigo, esp_descricao) values (3, 'DINHEIRO')"},
       "select * from especies", "Espécies", "Espécies", "acrEspecie.rdf",
       {"Código Descrição", "3 DINHEIRO"}, {"Relação de Espécies"}, false, {}},
      {"acrClasFiscal",
       {"insert into clasfiscal (emp_codigo, cf_codigo, cf_descr) values (1, '3004.90', 'MEDICAMENTOS')"},
       "select * from clasfiscal where emp_codigo = 1", "Classificação Fiscal", "Classificação Fiscal",
       "acrClasFiscal.rdf", {"3004.90 MEDICAMENTOS"}, {}, false, {}},
      {"acrNatOper",
       {"insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo) values (1, '1.102', 'A', 'COMPRA', 0)",
        "insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo) values (1, '5.102', 'A', 'VENDA', 1)",
        "insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo) values (1, '5.405', 'B', 'ST', null)"},
       "select * from nat_operacao where emp_codigo = 1 order by no_codigo, no_comp", "Relação Natureza Operação",
       "Relação Natueza Operação", "acrGrupoCC.rdf",
       {"Código Fiscal Comp. Descrição Entrada/Saida", "1.102 A COMPRA Entrada", "5.102 A VENDA Saida",
        "5.405 B ST Saida"},
       {}, false, {}},
      {"acrTipoDocto",
       {"insert into tipo_docto (tip_codigo, tip_descricao, tip_desc_abrev, tip_fatura) values (4, 'DUPLICATA', 'DUP', 'S')"},
       "select * from tipo_docto order by tip_codigo", "Relação de Tipos de Documentos",
       "Relação de Tipos de Documentos", "acrTipoDocto.rdf",
       {"Código Descrição Descrição Abrev. Fatura", "4 DUPLICATA DUP S"}, {}, false, {}},
      {"acrPrecos",
       {"insert into produtos (prod_codigo, prod_descr) values ('789', 'DIPIRONA')",
        "insert into tab_precos (emp_codigo, tab_codigo, tab_descr) values (1, 1, 'BALCAO')",
        "insert into tab_precos (emp_codigo, tab_codigo, tab_descr) values (1, 2, 'ATACADO')",
        "insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, '789', 1, 1234.5)",
        "insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, '789', 2, 2345678.9)"},
       "select p.prod_codigo, p.tab_codigo, p.pre_valor, t.tab_descr, r.prod_descr from precos p inner join tab_precos t"
       " on t.emp_codigo = p.emp_codigo and t.tab_codigo = p.tab_codigo inner join produtos r on r.prod_codigo ="
       " p.prod_codigo where p.emp_codigo = 1 and p.est_codigo = 1 order by p.prod_codigo, p.tab_codigo",
       "Relação de Preços", "Relação de Produto/Serviço", "acrPrecos.rdf",
       {"Código Descrição Tabela de Preço Valor Venda", "789 DIPIRONA 1 BALCAO 1.234,50", "789 DIPIRONA 2 ATACADO 2.345.678,90"},
       {}, false, {}},
      {"acrFabricantes",
       {"insert into fabricantes (emp_codigo, fab_codigo, fab_descricao, fab_desabilitado) values (1, 12, 'EMS', 'S')"},
       "select * from fabricantes where emp_codigo = 1", "Relação de Fabricantes", "Relação de Fabricantes",
       "acrFabricantes.rdf", {"Código Descrição Desabilitado", "12 EMS S"}, {}, false, {}},
      {"acrEmpresas",
       {"update empresa set emp_cgc = '11.222.333/0001-81', emp_endereco = 'RUA A, 10', emp_cidade = 'SAO PAULO',"
        " emp_uf = 'SP' where emp_codigo = 1"},
       "select * from empresa order by emp_codigo", "Relação de Empresas", "Relação de Empresas", "acrEmpresas.rdf",
       {"Número CNPJ Nome Fantasia", "1 11.222.333/0001-81 Teste", "Razão Social: Drogaria Teste Ltda.",
        "Endereço: RUA A, 10", "Cidade/UF: SAO PAULO/SP", "2 Segunda", "Razão Social: Segunda Ltda.", "Cidade/UF: /"},
       {}, false, {"11.222.333/0001-81", ""}},
      {"acrEstab",
       {"insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_razao, est_cgc, est_cidade, est_uf)"
        " values (1, 7, 'LOJA CENTRO', 'LOJA CENTRO LTDA', '22.333.444/0001-90', 'CAMPINAS', 'SP')"},
       "select * from estabelecimentos order by est_codigo", "Relação de Estabelecimentos",
       "Relação de Estabelecimentos", "acrEstab.rdf",
       {"7 22.333.444/0001-90 LOJA CENTRO", "Razão Social: LOJA CENTRO LTDA", "Cidade/UF: CAMPINAS/SP"}, {}, false,
       {"22.333.444/0001-90"}},
      {"acrOperDC",
       {"insert into operacoes_dc (odc_num, odc_tipo, odc_descricao, odc_classe) values (1, 'C', 'SUPRIMENTO', 0)",
        "insert into operacoes_dc (odc_num, odc_tipo, odc_descricao, odc_classe) values (2, 'C', 'SANGRIA', 1)",
        "insert into operacoes_dc (odc_num, odc_tipo, odc_descricao, odc_classe) values (3, 'C', 'ESTORNO', 2)",
        "insert into operacoes_dc (odc_num, odc_tipo, odc_descricao, odc_classe) values (4, 'C', 'OUTRA', 7)"},
       "select * from operacoes_dc where odc_tipo = 'C' order by odc_num", "Operações de Débito/Crédito",
       "Operações de Débito/Crédito", "acrOperDC.rdf",
       {"Caixa", "1 SUPRIMENTO Crédito", "2 SANGRIA Débito", "3 ESTORNO Nulo", "4 OUTRA"}, {"OUTRA Nulo"}, false,
       {"1", "2", "3", "4"}},
      {"acrOperDC",
       {"insert into operacoes_dc (odc_num, odc_tipo, odc_descricao, odc_classe) values (1, 'M', 'COMISSAO', 1)"},
       "select * from operacoes_dc where odc_tipo = 'M'", "Operações de Débito/Crédito", "Operações de Débito/Crédito",
       "acrOperDC.rdf", {"Movimento de Comissão", "1 COMISSAO Débito"}, {}, false, {"1"}},
      {"acrPlanoContas",
       {"insert into plano_contas (emp_codigo, pc_codigo, pc_descricao, pc_tipo, pc_natureza, pc_conta)"
        " values (1, 10, 'IMPOSTOS', 'I', 'V', '3.1.01')",
        "insert into plano_contas (emp_codigo, pc_codigo, pc_descricao, pc_tipo, pc_natureza, pc_conta)"
        " values (1, 11, 'DESCONHECIDO', 'X', 'Z', null)"},
       "select * from plano_contas where emp_codigo = 1 order by emp_codigo, pc_codigo", "Plano de Contas",
       "Plano de Contas", "acrPlanoContas.rdf",
       {"Conta Código Descrição Tipo Natureza", "3.1.01 10 IMPOSTOS Imposto Variável", "11 DESCONHECIDO"},
       {"DESCONHECIDO Imposto"}, false, {}},
      {"acrEmpConveniada",
       {"insert into conveniadas (con_codigo, con_nome, con_endereco, con_bairro, con_cep, con_cidade, con_uf,"
        " con_cod_conv, con_desabilitado) values (5, 'METALURGICA', 'AV B', 'CENTRO', '01310100', 'SANTOS', 'SP', 44, 'S')"},
       "select * from conveniadas order by con_codigo", "Relação de Empresas Conveniadas",
       "Relação de Empresas Conveniadas", "acrEmpConveniada.rdf",
       {"Código Nome Logradouro Bairro CEP Cidade UF Cód Conv. Desabilitado",
        "5 METALURGICA AV B CENTRO 01310-100 SANTOS SP 44 S"},
       {}, true, {}},
      {"acrColaboradores",
       {"insert into colaboradores (emp_codigo, col_codigo, col_nome, col_apelido, col_status, col_ender, col_bairro,"
        " col_cep, col_cidade, col_uf, col_fone, col_celular, col_email) values (1, 8, 'JOSE', 'ZE', 'T', 'RUA C', 'VILA',"
        " '1310100', 'SANTOS', 'SP', '3222', '9999', 'ze@x.br')",
        "insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status) values (1, 9, 'ANA', 'V')"},
       "select * from colaboradores where emp_codigo = 1 order by col_codigo", "Relação de Colaboradores",
       "Relação de Colaboradores", "acrColaboradores.rdf",
       {"Código Nome Apelido Status", "8 JOSE ZE Entregador", "RUA C - VILA", "CEP: 01310-100 SANTOS/SP",
        "Fone: 3222 Celular: 9999 e-mail: ze@x.br", "9 ANA Vendedor", "-", "CEP: /", "Fone: Celular: e-mail:"},
       {}, false, {"8", "9"}},
      {"acrComissoes",
       {"insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status) values (1, 3, 'CARLA', 'V')",
        "insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status) values (2, 7, 'OUTRA EMPRESA', 'V')",
        "insert into departamentos (emp_codigo, dep_codigo, dep_descr) values (1, 5, 'GENERICOS')",
        "insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num, com_porc) values (1, 3, 5, 1, 2, 1234.5)",
        "insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num, com_porc) values (1, 7, 0, 0, 0, 2.5)"},
       "select * from comissoes where emp_codigo = 1 order by col_codigo", "Relação de Comissões",
       "Relação de Comissões", "acrComissoes.rdf",
       {"Vendedor Departamento Cond. Pgto % Comissão", "3 - CARLA 5 - GENERICOS 2 1.234,50",
        "7 - Nao encontrado 0 0 2,50"},
       {"OUTRA EMPRESA"}, false, {}},
      {"acrCondPag",
       {"insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_apartir, cpr_carencia)"
        " values (1, 1, '30/60/90', '-', 5, 'E', 'M')",
        "insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_apartir, cpr_carencia)"
        " values (1, 2, 'A VISTA', '+', 2.5, 'P', 'D')",
        "insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao) values (1, 3, 'SEM PRAZOS')",
        "insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc) values (1, 1, 1, 30, 33)",
        "insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc) values (1, 1, 2, 60, 33)",
        "insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc) values (1, 1, 3, 90, 34)",
        "insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc) values (1, 2, 1, 0, 100)"},
       "select a.*, b.cpr_parcela, b.cpr_prazo, b.cpr_perc from cond_pagto_prazos b, cond_pagto a where a.emp_codigo ="
       " b.emp_codigo and a.cpr_num = b.cpr_num and a.emp_codigo = 1 order by a.cpr_num, b.cpr_parcela",
       "Relação de Condições de Pagamento", "Relação de Condições de Pagamento", "acrCondPagto.rdf",
       {"Número Descrição Acréscimo/Desconto A Partir Carência", "1 30/60/90 Desconto de 5,00% Da Entrega Do Mês",
        "Parcela Prazo (Dias) Percentual (%)", "1 30 33", "2 60 33", "3 90 34",
        "2 A VISTA Acréscimo de 2,50% Do Pedido Da Dezena", "1 0 100"},
       {"SEM PRAZOS"}, false, {"1", "", "", "2"}},
      {"acrMedicos",
       {"insert into medicos (med_codigo, med_nome, med_endereco, med_cep, med_uf, med_desabilitado, med_cpf, med_crm,"
        " med_fone, med_obs) values (21, 'DR HOUSE', 'RUA D', '01310100', 'SP', 'S', '12345678909', 'CRM 999', '3333', 'OBS')"},
       "select * from medicos order by med_codigo", "Relação de Médicos", "Relação de Médicos", "acrMedicos.rdf",
       {"Código Nome Logradouro Bairro CEP Cidade UF Desabilitado", "21 DR HOUSE RUA D 01310-100 SP S",
        "RG CPF CRM Dt. Nasc Fone Observação", "12345678909 CRM 999 3333 OBS"},
       {}, true, {}},
  };
  return c;
}

// Whether `lines` holds each of `wanted` in this order (others between them).
::testing::AssertionResult emOrdemLista(const QStringList& lines, const QStringList& wanted) {
  int i = 0;
  for (const QString& w : wanted) {
    while (i < lines.size() && lines[i] != w) ++i;
    if (i == lines.size())
      return ::testing::AssertionFailure() << "missing, in order: \"" << w.toStdString() << "\" in\n"
                                           << lines.join(u'\n').toStdString();
    ++i;
  }
  return ::testing::AssertionSuccess();
}

TEST_P(ListasCadastro, EachDesignPrintsItsTextsHeadingsAndFields) {
  for (const CasoLista& c : casosListas()) {
    SCOPED_TRACE(c.desenho);
    executa(c.linhas);
    const Impressao r = imprime(QString::fromLatin1(c.desenho), QString::fromUtf8(c.consulta));
    ASSERT_FALSE(r.paginas.isEmpty());
    semMensagem();
    const QStringList& p = r.paginas.first();
    EXPECT_EQ(r.legenda, QString::fromUtf8(c.legenda));
    EXPECT_EQ(r.documento, QString::fromUtf8(c.documento));
    EXPECT_TRUE(p.join(u'\n').contains(QString::fromUtf8(c.titulo)));
    EXPECT_TRUE(p.join(u'\n').contains(QStringLiteral("Drogaria Teste Ltda.")));
    EXPECT_TRUE(p.join(u'\n').contains(QStringLiteral("Pág.: 001 / 001")));
    // The footer: the file name, then the product name, never the stored placeholder.
    EXPECT_TRUE(p.last().startsWith(QString::fromUtf8(c.documento))) << p.last().toStdString();
    EXPECT_FALSE(p.join(u'\n').contains(QStringLiteral("Sistema Tarnel")));
    EXPECT_TRUE(emOrdemLista(p, c.esperados));
    for (const QString& a : c.ausentes) EXPECT_FALSE(p.join(u'\n').contains(a)) << a.toStdString();
    EXPECT_EQ(r.folha.width() > r.folha.height(), c.paisagem);
    EXPECT_EQ(r.indice, c.indice);
    esvazia();
  }
}

// Each design over its rows with every name, description and address at its stored width: no
// text past the printable page, cut by its box or over another.
TEST_P(ListasCadastro, EachDesignFitsItsPaperWithItsLongestTexts) {
  static const QRegularExpression nomeOuTexto(
      QStringLiteral("descr|nome|razao|fantasia|ender|bairro|cidade|contato|script|historico|apelido|email"));
  static const QRegularExpression tabela(QStringLiteral("^insert into (\\w+)"));
  int alongados = 0;  // the designs that printed a lengthened text
  for (const CasoLista& c : casosListas()) {
    SCOPED_TRACE(c.desenho);
    executa(c.linhas);
    QSet<QString> tabelas;
    for (const QString& l : c.linhas) tabelas.insert(tabela.match(l).captured(1));
    for (const QString& t : std::as_const(tabelas)) {
      const auto limites = cnnBanco.columnLimits(t);
      for (auto it = limites.begin(); it != limites.end(); ++it)
        if (it.value().width >= 15 && nomeOuTexto.match(it.key()).hasMatch())
          cnnBanco.Execute(QStringLiteral("update %1 set %2 = substr(%2 || ' DOS SANTOS MONTEIRO DE ALBUQUERQUE "
                                          "VASCONCELOS FERREIRA RODRIGUES LIMA', 1, %3) where %2 <> ''")
                               .arg(t, it.key())
                               .arg(it.value().width));
    }
    db::Recordset rs;
    ASSERT_TRUE(FuncoesDiv::abretabela(rs, QString::fromUtf8(c.consulta), cnnBanco, 1));
    relatoriotest::Janelas janelas;
    acrListaCadastro& d = acrListaCadastro::instancia(Cadastro::ListaCadastro(QString::fromLatin1(c.desenho)));
    d.setRegistros(&rs);
    FuncoesDiv::AbreRelatorio(rs, d);
    ASSERT_TRUE(janelas.paginas);
    semMensagem();
    const QStringList faltas = reporttest::ForaDoPapel(*janelas.paginas);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.mid(0, 12).join('\n').toStdString();
    if (janelas.paginas->pageText(0).contains(QStringLiteral("ALBUQUERQUE"))) ++alongados;
    esvazia();
  }
  EXPECT_GT(alongados, 0) << "no design printed a lengthened text";
}

TEST_P(ListasCadastro, EveryKnownDesignHasItsTextsAndFields) {
  const QStringList nomes = Cadastro::NomesListas();
  EXPECT_EQ(nomes.size(), 27);
  for (const QString& n : nomes) {
    SCOPED_TRACE(n.toStdString());
    const Cadastro::DesenhoLista d = Cadastro::ListaCadastro(n);
    EXPECT_EQ(d.nome, n);
    EXPECT_FALSE(d.titulo.isEmpty());
    EXPECT_FALSE(d.legenda.isEmpty());
    EXPECT_FALSE(d.colunas.isEmpty());
  }
  EXPECT_TRUE(Cadastro::ListaCadastro(QStringLiteral("acrNada")).nome.isEmpty());
}

// Where each member's texts stand on the first page (twips from the sheet's corner: the left
// margin is 1440, the top 360), by their printed text.
TEST_P(ListasCadastro, MembersLayOutTheirOwnHeadingsCodesAndCompanyName) {
  executa({"insert into especies (esp_codigo, esp_descricao) values (3, 'DINHEIRO')",
           "insert into grupo (gru_codigo, gru_descricao) values (4, 'ATACADISTAS')",
           "insert into ccusto (emp_codigo, cc_codigo, cc_descricao) values (1, 5, 'ADMINISTRACAO')",
           "insert into tab_precos (emp_codigo, tab_codigo, tab_descr) values (1, 6, 'BALCAO')",
           "insert into subclasses (emp_codigo, sub_codigo, sub_descr) values (1, 7, 'XAROPES')",
           "insert into tipo_manutencao (man_codigo, man_descricao) values (8, 'DEVOLUCAO')"});
  struct Texto {
    const char* texto;
    double esquerda, largura;
    double topo;  // -1: not checked (a band placed by the flow)
    report::Align alinha;
  };
  const report::Align E = report::Align::Left, D = report::Align::Right;
  const struct {
    const char* desenho;
    const char* consulta;
    QList<Texto> textos;
    QColor empresa;
  } casos[] = {
      {"acrEspecie", "select * from especies",
       {{"Código", 2480, 851, -1, D}, {"3", 2480, 851, -1, D}, {"Descrição", 3510, 6735, -1, E},
        {"DINHEIRO", 3465, 6795, -1, E}, {"Drogaria Teste Ltda.", 3870, 5250, 1095, report::Align::Center}},
       QColor(0, 0, 0)},
      {"acrGrupo", "select * from grupo",
       {{"Código", 2480, 851, -1, D}, {"4", 2480, 851, -1, D}, {"ATACADISTAS", 3465, 6795, -1, E}},
       QColor(0, 0, 0)},
      {"acrCCusto", "select * from ccusto where emp_codigo = 1",
       {{"Código", 1685, 1700, -1, D}, {"5", 1685, 1700, -1, D}, {"ADMINISTRACAO", 3465, 6795, -1, E}},
       QColor(0, 0, 0)},
      {"acrTabPrecos", "select * from tab_precos where emp_codigo = 1",
       {{"Descrição", 3114, 4180, 1516, E}, {"BALCAO", 3120, 7830, -1, E},
        {"Drogaria Teste Ltda.", 3855, 5235, 1140, report::Align::Center}},
       QColor(64, 0, 0)},
      {"acrSubclasses", "select * from subclasses where emp_codigo = 1",
       {{"Código", 1582, 1500, 1531, E}, {"Descrição", 3114, 3130, 1546, E}, {"XAROPES", 3114, 7807, -1, E},
        {"Drogaria Teste Ltda.", 3855, 5235, 1140, report::Align::Center}},
       QColor(0, 0, 0)},
      {"acrTipoManut", "select * from tipo_manutencao",
       {{"Código", 1575, 1545, 1530, E}, {"8", 1575, 1545, -1, E}, {"Descrição", 3135, 4230, 1530, E},
        {"DEVOLUCAO", 3135, 4230, -1, E}, {"Drogaria Teste Ltda.", 3855, 5235, 1155, report::Align::Center}},
       QColor(0, 0, 0)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.desenho);
    db::Recordset rs;
    ASSERT_TRUE(FuncoesDiv::abretabela(rs, QString::fromLatin1(c.consulta), cnnBanco, 1));
    relatoriotest::Janelas janelas;
    acrListaCadastro& d = acrListaCadastro::instancia(Cadastro::ListaCadastro(QString::fromLatin1(c.desenho)));
    d.setRegistros(&rs);
    FuncoesDiv::AbreRelatorio(rs, d);
    ASSERT_TRUE(janelas.paginas);
    semMensagem();
    QHash<QString, report::PageItem> itens;
    for (const report::PageItem& it : janelas.paginas->pages[0].items)
      if (it.kind == report::PageItem::Text && !itens.contains(it.text)) itens.insert(it.text, it);
    for (const Texto& t : c.textos) {
      const QString texto = QString::fromUtf8(t.texto);
      SCOPED_TRACE(t.texto);
      ASSERT_TRUE(itens.contains(texto));
      const report::PageItem& it = itens[texto];
      EXPECT_NEAR(it.rect.left(), t.esquerda, 1);
      EXPECT_NEAR(it.rect.width(), t.largura, 1);
      if (t.topo >= 0) { EXPECT_NEAR(it.rect.top(), t.topo, 1); }
      EXPECT_EQ(it.align, t.alinha);
    }
    EXPECT_EQ(itens.value("Drogaria Teste Ltda.").color, c.empresa);
  }
}

// The longest cost centre code (19 digits, the most its column holds) prints exactly, on both
// engines, apart from its description and inside the page.
TEST_P(ListasCadastro, TheLongestCostCentreCodeKeepsApartFromItsDescription) {
  executa({"insert into ccusto (emp_codigo, cc_codigo, cc_descricao) values (1, 8888888888888888888, "
           "'ADMINISTRACAO CENTRAL DA REDE DE LOJAS')"});
  db::Recordset rs;
  ASSERT_TRUE(FuncoesDiv::abretabela(rs, QStringLiteral("select * from ccusto where emp_codigo = 1"), cnnBanco, 1));
  relatoriotest::Janelas janelas;
  acrListaCadastro& d = acrListaCadastro::instancia(Cadastro::ListaCadastro(QStringLiteral("acrCCusto")));
  d.setRegistros(&rs);
  FuncoesDiv::AbreRelatorio(rs, d);
  ASSERT_TRUE(janelas.paginas);
  semMensagem();
  EXPECT_TRUE(janelas.paginas->pageText(0).contains("8888888888888888888")) << janelas.paginas->pageText(0).toStdString();
  const QStringList faltas = reporttest::ForaDoPapel(*janelas.paginas);
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
}

// Lists longer than a page: headings at the top of page two or only on page one.
TEST_P(ListasCadastro, HeadingBandsRepeatOnlyWhereTheDesignSaysSo) {
  struct Caso {
    const char* desenho;
    const char* insere;  // %1: the row's number
    const char* consulta;
    const char* cabecalho;
    bool repete;
  };
  const Caso casosPagina[] = {
      {"acrDeptos", "insert into departamentos (emp_codigo, dep_codigo, dep_descr) values (1, %1, 'DEP %1')",
       "select * from departamentos where emp_codigo = 1 order by dep_codigo", "Código Descrição", true},
      {"acrNatOper",
       "insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo) values (1, 'N%1', 'A', 'NAT %1', 0)",
       "select * from nat_operacao where emp_codigo = 1 order by no_codigo", "Código Fiscal Comp. Descrição Entrada/Saida",
       true},
      {"acrOperDC", "insert into operacoes_dc (odc_num, odc_tipo, odc_descricao, odc_classe) values (%1, 'B', 'OP %1', 0)",
       "select * from operacoes_dc where odc_tipo = 'B' order by odc_num", "Bancos", true},
      {"acrEspecie", "insert into especies (esp_codigo, esp_descricao) values (%1, 'ESPECIE %1')",
       "select * from especies order by esp_codigo", "Código Descrição", true},
      {"acrFabricantes",
       "insert into fabricantes (emp_codigo, fab_codigo, fab_descricao, fab_desabilitado) values (1, %1, 'FAB %1', 'N')",
       "select * from fabricantes where emp_codigo = 1 order by fab_codigo", "Código Descrição Desabilitado", false},
      {"acrEmpConveniada", "insert into conveniadas (con_codigo, con_nome) values (%1, 'CONV %1')",
       "select * from conveniadas order by con_codigo", "Código Nome Logradouro Bairro CEP Cidade UF Cód Conv. Desabilitado",
       false},
  };
  for (const Caso& c : casosPagina) {
    SCOPED_TRACE(c.desenho);
    cnnBanco.BeginTrans();
    for (int i = 1; i <= 90; ++i) cnnBanco.Execute(QString::fromLatin1(c.insere).arg(i));
    cnnBanco.CommitTrans();
    const Impressao r = imprime(QString::fromLatin1(c.desenho), QString::fromLatin1(c.consulta));
    ASSERT_GE(r.paginas.size(), 2);
    EXPECT_TRUE(r.paginas[0].contains(QString::fromUtf8(c.cabecalho)));
    EXPECT_EQ(r.paginas[1].contains(QString::fromUtf8(c.cabecalho)), c.repete);
    EXPECT_TRUE(r.paginas[1].join(u'\n').contains(QStringLiteral("Pág.: 002 / 00%1").arg(r.paginas.size())));
  }
}

// A condition whose terms run over a page break: its band again on the next page, with the
// condition's columns empty under the term headings; one contents entry per term.
TEST_P(ListasCadastro, APaymentConditionAcrossAPageBreakRepeatsItsBandEmpty) {
  executa({"insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_apartir,"
           " cpr_carencia) values (1, 1, 'LONGA', '+', 1, 'P', 'T')",
           "insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_apartir,"
           " cpr_carencia) values (1, 2, 'CURTA', '-', null, 'E', 'X')"});
  cnnBanco.BeginTrans();
  for (int i = 1; i <= 70; ++i)
    cnnBanco.Execute(QStringLiteral("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc)"
                                    " values (1, 1, %1, %2, 1)")
                         .arg(i)
                         .arg(i * 10));
  cnnBanco.Execute(QStringLiteral(
      "insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc) values (1, 2, 1, 15, 100)"));
  cnnBanco.CommitTrans();
  const Impressao r = imprime(QStringLiteral("acrCondPag"),
                              QStringLiteral("select a.*, b.cpr_parcela, b.cpr_prazo, b.cpr_perc from cond_pagto_prazos b,"
                                             " cond_pagto a where a.emp_codigo = b.emp_codigo and a.cpr_num = b.cpr_num"
                                             " and a.emp_codigo = 1 order by a.cpr_num, b.cpr_parcela"));
  ASSERT_GE(r.paginas.size(), 2);
  const QStringList& p2 = r.paginas[1];
  const int termos = int(p2.indexOf(QStringLiteral("Parcela Prazo (Dias) Percentual (%)")));
  ASSERT_GE(termos, 0) << p2.join(u'\n').toStdString();
  // Right above the term headings: the condition headings of the page header, no condition line.
  EXPECT_EQ(p2[termos - 1], QStringLiteral("Número Descrição Acréscimo/Desconto A Partir Carência"));
  EXPECT_FALSE(p2.join(u'\n').contains(QStringLiteral("LONGA")));
  EXPECT_TRUE(emOrdemLista(reporttest::allLines(r.paginas),
                      {"1 LONGA Acréscimo de 1,00% Do Pedido Da Data", "70 700 1", "2 CURTA Desconto de % Da Entrega",
                       "1 15 100"}));
  QStringList indice = {"1"};
  for (int i = 2; i <= 70; ++i) indice << QString();
  indice << "2";
  EXPECT_EQ(r.indice, indice);

  // A second run starts over: the same first condition, the same entries.
  const Impressao outra = imprime(QStringLiteral("acrCondPag"),
                                  QStringLiteral("select a.*, b.cpr_parcela, b.cpr_prazo, b.cpr_perc from cond_pagto_prazos b,"
                                                 " cond_pagto a where a.emp_codigo = b.emp_codigo and a.cpr_num = b.cpr_num"
                                                 " and a.emp_codigo = 1 order by a.cpr_num, b.cpr_parcela"));
  EXPECT_EQ(outra.indice, indice);
}

VESK_DB_SUITE(ListasCadastro);

}  // namespace
