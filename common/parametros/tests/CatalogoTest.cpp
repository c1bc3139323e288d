// The catalogue data: its 208 rows, their defaults and texts, the per-company templates, the
// data file checks and the named keys generated from it.

#include "common/parametros/Catalogo.h"
#include "common/ParamChaves.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/App.h"
#include "platform/vb/Error.h"
#include "tests/support/kit/Session.h"

#include <QSet>
#include <functional>

namespace {

using Catalogo::Linha;

class CatalogoTest : public ::testing::Test {
 protected:
  testkit::InstallRoot root;

  static const Linha& acha(const QVector<Linha>& linhas, int tabela, const QString& posicao) {
    for (const Linha& l : linhas)
      if (l.tabela == tabela && l.posicao == posicao) return l;
    static Linha nenhuma;
    ADD_FAILURE() << "sem a linha " << tabela << "/" << posicao.toStdString();
    return nenhuma;
  }
};

TEST_F(CatalogoTest, Tem208LinhasNaOrdemDaMescla) {
  const QVector<Linha> m = Catalogo::Modelo();
  ASSERT_EQ(m.size(), 208);
  // Where the blocks of the merge begin and the rows that stand apart from their group.
  const struct { int ordem; int tabela; const char* posicao; } marcos[] = {
      {1, 0, "08"},    {36, 0, "47"},   {37, 3, "11"},   {42, 4, "110"},  {76, 4, "62"},   {77, 5, "14"},
      {81, 5, "19"},   {82, 6, "01"},   {91, 6, "11{empresa}{estab}"},    {139, 6, "102"}, {140, 7, "10"},
      {149, 8, "2{empresa}"},           {153, 9, "11"},  {165, 10, "01"}, {168, 11, "01"}, {169, 12, "01"},
      {172, 13, "01"}, {173, 0, "46"},  {174, 3, "16"},  {175, 9, "24"},  {176, 6, "110"}, {184, 4, "70"},
      {185, 6, "118"}, {198, 6, "131"}, {199, 9, "27"},  {202, 9, "30"},  {203, 6, "135"}, {208, 6, "140"},
  };
  for (const auto& c : marcos) {
    SCOPED_TRACE(c.ordem);
    EXPECT_EQ(m[c.ordem - 1].ordem, c.ordem);
    EXPECT_EQ(m[c.ordem - 1].tabela, c.tabela);
    EXPECT_EQ(m[c.ordem - 1].posicao, QString::fromLatin1(c.posicao));
  }
  QMap<QString, int> porModulo;
  for (const Linha& l : m) {
    EXPECT_EQ(l.estacao, "GERAL");
    ++porModulo[l.modulo];
  }
  const QMap<QString, int> esperado = {{"GERAL", 32}, {"VENDAS", 96}, {"CADASTRO", 1}, {"CAIXA", 37},
                                       {"BANCO", 5},  {"PAGAR", 5},   {"RECEBER", 8},  {"ESTOQUE", 17},
                                       {"TERMINAL", 3}, {"SNGPC", 1}, {"PNEUS", 3}};
  EXPECT_EQ(porModulo, esperado);
}

TEST_F(CatalogoTest, PadroesETextosComoSaoEscritos) {
  const QVector<Linha> c = Catalogo::Monta(1, 1);
  const QString raiz = root.parent();
  const struct { int tabela; const char* posicao; QString padrao; } casos[] = {
      {0, "08", "N"},
      {0, "15", "1,2,3,4,5"},
      {0, "22", raiz + "/dados/nf.sc$"},
      {0, "27", raiz + "/dados"},
      {0, "30", raiz + "/dados/compr_"},
      {0, "42", raiz + "/dados/ORC.sc$"},
      {0, "47", raiz + "/Atualiza.dat"},
      {3, "11", "R$"},
      {4, "41", "BAIXA DE CHEQUES PRÉ-DATADOS"},
      {4, "52", "0,20"},
      {4, "58", "Vl. Com Juros"},
      {6, "08", "Afrac"},
      {6, "12", "5102;1"},
      {6, "15", "Recebido (caixa);2"},
      {6, "78", "Não"},
      {6, "81", raiz + "/"},
      {6, "84", "999.99"},
      {6, "98", "000001"},
      {6, "118", raiz + "/TVAT/ENV/"},
      {6, "120", raiz + "/TVAT/ENV/AUTORIZADOR.SEQ"},
      {8, "41", "3"},
      {9, "13", raiz + "/"},
      {9, "20", "AC,AL,AP,AM,BA,CE,DF,ES,GO,MA,MT,MS,PA,PB,PE,PI,RN,RS,RO,RR,SC,SE,TO"},
      {9, "22", "200707"},
      {13, "01", "5"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(QString("%1/%2").arg(k.tabela).arg(k.posicao).toStdString());
    EXPECT_EQ(acha(c, k.tabela, k.posicao).padrao, k.padrao);
  }
  // Blanks and spelling stay as written.
  EXPECT_EQ(acha(c, 0, "08").coment, "Utiliza rotina de bloqueio de limite para cheques? ");
  EXPECT_EQ(acha(c, 0, "16").coment, "Mostra POS Sim(S)   Não(N) ");
  EXPECT_TRUE(acha(c, 0, "17").obs.endsWith("pede a senha para liberação  "));
  EXPECT_EQ(acha(c, 5, "18").coment, "Código das Operações que Requerem Campo Número do Documento (separadas  por ;)");
  EXPECT_EQ(acha(c, 4, "53").obs.size(), 271);
  EXPECT_EQ(acha(c, 6, "100").seq, 101);
  EXPECT_EQ(acha(c, 13, "01").modulo, "VENDAS");
  EXPECT_EQ(acha(c, 3, "12").modulo, "CADASTRO");
}

TEST_F(CatalogoTest, TrintaLinhasSemPadrao) {
  QSet<QString> vazias;
  for (const Linha& l : Catalogo::Monta(1, 1))
    if (l.padrao.isEmpty() && !l.segredo()) vazias.insert(QString("%1/%2").arg(l.tabela).arg(l.posicao));
  const QSet<QString> esperado = {"0/21",  "0/46",  "4/110", "4/111", "4/112", "4/13", "4/14", "4/15",
                                  "4/16",  "4/17",  "4/54",  "4/61",  "4/62",  "5/14", "5/16", "5/17",
                                  "5/18",  "5/19",  "6/131", "7/10",  "7/11",  "7/12", "7/13", "7/14",
                                  "8/10",  "8/11",  "8/12",  "8/13",  "8/40",  "9/11"};
  EXPECT_EQ(vazias, esperado);
}

TEST_F(CatalogoTest, CodigosELegendasDaEmpresaEDoEstabelecimento) {
  const struct {
    short empresa, estab;
    const char *complemento, *nf, *nfManual, *farmacia, *duplicata, *complDuplicata;
    const char *legendaComplemento, *legendaEmpresa;
  } casos[] = {
      {1, 2, "1112", "411", "421", "9112", "21", "31", "1/2", "01"},
      {12, 3, "11123", "4112", "4212", "91123", "212", "312", "12/3", "12"},
      {1, 23, "11123", "411", "421", "91123", "21", "31", "1/23", "01"},
      {123, 1, "111231", "41123", "42123", "911231", "2123", "3123", "123/1", "123"},
      {9999, 9999, "1199999999", "419999", "429999", "9199999999", "29999", "39999", "9999/9999", "9999"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(QString("%1/%2").arg(k.empresa).arg(k.estab).toStdString());
    const QVector<Linha> c = Catalogo::Monta(k.empresa, k.estab);
    const Linha& compl_ = c[90];
    const Linha& nf = c[102];
    const Linha& nfManual = c[103];
    EXPECT_EQ(compl_.posicao, k.complemento);
    EXPECT_EQ(compl_.coment, QString("Complemento do Pedido da empresa ") + k.legendaComplemento);
    EXPECT_EQ(nf.posicao, k.nf);
    EXPECT_EQ(nf.coment, QString("Número da última NF emitida para Empresa ") + k.legendaEmpresa);
    EXPECT_EQ(nfManual.posicao, k.nfManual);
    EXPECT_EQ(nfManual.coment, QString("Número da última NF manual emitida para Empresa ") + k.legendaEmpresa);
    EXPECT_EQ(c[127].posicao, k.farmacia);
    EXPECT_EQ(c[127].coment, "(VENDAS) Tela de venda para farmacia (S)Sim ou (N)Não");
    EXPECT_EQ(c[148].posicao, k.duplicata);
    EXPECT_EQ(c[148].padrao, "000000");
    EXPECT_EQ(c[148].coment, QString("Número da última duplicata gerada para a Empresa ") + k.legendaEmpresa);
    EXPECT_EQ(c[149].posicao, k.complDuplicata);
    EXPECT_EQ(c[149].coment, QString("Complemento da última duplicata gerada para a Empresa ") + k.legendaEmpresa);
  }
}

TEST_F(CatalogoTest, SenhaInicialVemDaInstalacao) {
  const Linha semAjuste = acha(Catalogo::Monta(1, 1), 6, "77");
  EXPECT_TRUE(semAjuste.segredo());
  EXPECT_EQ(semAjuste.padrao, "");
  settings::IniFile::write(root.file("instalacao.ini"), "Seguranca", "SenhaLiberacaoVenda", "482915");
  EXPECT_EQ(acha(Catalogo::Monta(1, 1), 6, "77").padrao, "482915");
}

TEST_F(CatalogoTest, ArquivoMalFormadoEhRecusadoComALinha) {
  const QByteArray cabecalho = "ordem\ttabela\tposicao\testacao\tpadrao\ttipo_padrao\tcoment\tseq\tmodulo\tobs\tnome\n";
  const QByteArray boa = "1\t0\t08\tGERAL\tN\t\tCaption\t2\tVENDAS\tHelp\tNome\n";
  ASSERT_EQ(Catalogo::Interpreta(cabecalho + boa).size(), 1);
  const struct { QByteArray texto; const char* motivo; } casos[] = {
      {"ordem\ttabela\n" + boa, "linha 1: cabeçalho"},
      {cabecalho + "1\t0\t08\tGERAL\tN\t\tCaption\t2\tVENDAS\tHelp\n", "linha 2: 10 colunas"},
      {cabecalho + "2\t0\t08\tGERAL\tN\t\tCaption\t2\tVENDAS\tHelp\tNome\n", "linha 2: ordem 2"},
      {cabecalho + boa + "2\t0\t08\tGERAL\tS\t\tOutra\t3\tVENDAS\tHelp\tOutro\n", "linha 3: chave repetida 0/08"},
      {cabecalho + "1\tx\t08\tGERAL\tN\t\tCaption\t2\tVENDAS\tHelp\tNome\n", "linha 2: tabela"},
      {cabecalho + "1\t0\t08\tGERAL\tN\tregistro\tCaption\t2\tVENDAS\tHelp\tNome\n", "linha 2: tipo de padrão"},
      {cabecalho + "1\t0\t08\tESTACAO1\tN\t\tCaption\t2\tVENDAS\tHelp\tNome\n", "linha 2: estação"},
      {cabecalho + "1\t0\t08{loja}\tGERAL\tN\t\tCaption\t2\tVENDAS\tHelp\tNome\n", "linha 2: código com modelo"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.motivo);
    try {
      Catalogo::Interpreta(k.texto);
      ADD_FAILURE() << "aceitou";
    } catch (const vb::Error& e) {
      EXPECT_TRUE(e.description().contains(QString::fromUtf8(k.motivo))) << e.description().toStdString();
    }
  }
}

TEST_F(CatalogoTest, ChavesGeradasBatemComOCatalogo) {
  // A failure here means ParamChaves.h is stale: run gera_chaves.py.
  const QVector<Linha> modelo = Catalogo::Modelo();
  const QVector<Linha> montado = Catalogo::Monta(12, 3);
  const QMap<QString, std::function<Param::ParamKey()>> compostas = {
      {"ComplementoPedido", [] { return Param::ComplementoPedido(12, 3); }},
      {"UltimaNotaFiscal", [] { return Param::UltimaNotaFiscal(12); }},
      {"UltimaNotaFiscalManual", [] { return Param::UltimaNotaFiscalManual(12); }},
      {"TelaVendaFarmacia", [] { return Param::TelaVendaFarmacia(12, 3); }},
      {"UltimaDuplicata", [] { return Param::UltimaDuplicata(12); }},
      {"ComplementoDuplicata", [] { return Param::ComplementoDuplicata(12); }},
  };
  size_t fixa = 0;
  for (int i = 0; i < modelo.size(); ++i) {
    const Linha& l = montado[i];
    SCOPED_TRACE(l.nome.toStdString());
    Param::ParamKey k;
    if (modelo[i].posicao.contains('{')) {
      ASSERT_TRUE(compostas.contains(l.nome));
      k = compostas[l.nome]();
    } else {
      ASSERT_LT(fixa, std::size(Param::ChavesFixasDoCatalogo));
      k = Param::ChavesFixasDoCatalogo[fixa++];
    }
    EXPECT_EQ(k.tabela, l.tabela);
    EXPECT_EQ(k.codigo(), l.posicao);
  }
  EXPECT_EQ(fixa, std::size(Param::ChavesFixasDoCatalogo));
  EXPECT_EQ(Param::ModeloImpressora, (Param::ParamKey{6, "08"}));
}

TEST_F(CatalogoTest, ChavesCompostasEmTempoDeExecucao) {
  EXPECT_EQ(Param::UltimaNotaDaSerie("1", 12), (Param::ParamKey{6, "4112"}));
  EXPECT_EQ(Param::ImpressoraDocumento(11), (Param::ParamKey{2, "111"}));
  EXPECT_EQ(Param::Rotulo(Param::ComplementoPedido(1, 2)), "6/1112");
  EXPECT_THROW(Param::UltimaNotaDaSerie(QString(30, '9'), 1), vb::Error);
}

}  // namespace
