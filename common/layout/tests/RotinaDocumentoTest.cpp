// The frame of the layout documents: steps and status texts, the printed bytes, the
// missing-layout and printer messages, the error trap, and the delivery protocol's
// failures that reach its caller.

#include "common/layout/ExecutaLayout.h"
#include "common/layout/ImprimeDireto.h"
#include "common/layout/tests/Fixture.h"
#include "platform/script/Errors.h"
#include "platform/script/RecordsetObject.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Cp1252.h"

using ImpPedOrc::Documento;
using layouttest::LayoutTest;

namespace {

const QString kAvisoTrap = QStringLiteral("Ocorreu um erro na impressão. Não é possível prosseguir!");

QString trap(const QString& descricao, int linha, int coluna) {
  return kAvisoTrap + QChar(13) + descricao + QChar(13) + QStringLiteral("Linha: %1 Coluna: %2").arg(linha).arg(coluna);
}

class RotinaDocumentoTest : public LayoutTest {};

template <class F>
int errorNumberOf(F&& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.number();
  }
  return 0;
}

// ---- the document printed

TEST_P(RotinaDocumentoTest, EscapeFormFeedAndEveryCodePageByteReachThePrinterUntouched) {
  layout(Documento::Consignacao, "Sub ImpconMat(texto, rs, a)\n"
                                 "  Dim i\n"
                                 "  For i = 0 To 255\n"
                                 "    texto = texto & Chr(i)\n"
                                 "  Next\n"
                                 "  texto = texto & Chr(27) & \"@\" & a & ChrW(8364) & Chr(12)\n"
                                 "End Sub");
  QVariantList extra{QStringLiteral("Ação")};
  imprime(Documento::Consignacao, extra);
  QByteArray esperado;
  for (int i = 0; i < 256; ++i) esperado.append(char(i));
  esperado += QByteArray("\x1b@A\xe7\xe3o\x80\x0c", 8);
  EXPECT_EQ(impresso(), esperado);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(RotinaDocumentoTest, TheStepsShowTheirStatusTextsAndEndWithTheDefault) {
  layout(Documento::Promissorias, "Sub ImpPOMat(texto, rs)\n  texto = \"nota\"\nEnd Sub");
  imprime(Documento::Promissorias);
  // the parameter read shows its own text and restores the default
  EXPECT_EQ(status, QStringList({"Lendo parâmetro...", statusPadrao(), "Conectando com impressora...",
                                 "Preenchendo campos...", "Lendo layout externo...", "Imprimindo...", statusPadrao()}));
  EXPECT_EQ(impresso(), "nota");
  EXPECT_FALSE(ImpPedOrc::ImprimeDireto::Aberta());
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);

  // the delivery protocol shows no "Preenchendo campos..."
  status.clear();
  layout(Documento::Entrega, "Sub ImpProtEnt(texto, rs)\n  texto = \"-entrega\"\nEnd Sub");
  imprime(Documento::Entrega);
  EXPECT_EQ(status, QStringList({"Lendo parâmetro...", statusPadrao(), "Conectando com impressora...",
                                 "Lendo layout externo...", "Imprimindo...", statusPadrao()}));
  EXPECT_EQ(impresso(), "nota-entrega");
}

TEST_P(RotinaDocumentoTest, TheLayoutReadsTheEstablishmentAndWalksARecordsetItsChangesStay) {
  cnnBanco.Execute("create table consig_teste (con_item integer primary key, prod_descr varchar(30), con_qtde integer)");
  cnnBanco.Execute("insert into consig_teste (con_item, prod_descr, con_qtde) values (1, 'Dipirona', 2)");
  cnnBanco.Execute("insert into consig_teste (con_item, prod_descr, con_qtde) values (2, 'Soro', 1)");
  layout(Documento::Consignacao, "Dim guardado\n"
                                 "Sub ImpconMat(texto, rs, itens, nota)\n"
                                 "  Set guardado = itens\n"
                                 "  texto = rs(\"est_fantasia\") & \":\"\n"
                                 "  Do Until itens.EOF\n"
                                 "    texto = texto & \" \" & itens(\"con_qtde\") & \"x\" & itens(\"prod_descr\")\n"
                                 "    itens.MoveNext\n"
                                 "  Loop\n"
                                 "  nota = \"lida\"\n"
                                 "End Sub");
  db::Recordset itens;
  ASSERT_TRUE(FuncoesDiv::abretabela(itens, "select * from consig_teste order by con_item", cnnBanco, 1));
  QVariantList extra;
  imprime(Documento::Consignacao, extra, layouttest::kImpressora, [&](ImpPedOrc::RotinaDocumento& r) {
    extra = {r.Recordset(itens), QStringLiteral("")};
  });
  EXPECT_EQ(vb::fromCp1252(impresso()), "Farmácia Centro: 2xDipirona 1xSoro");
  EXPECT_EQ(extra.value(1).toString(), "lida");
  EXPECT_TRUE(itens.Eof());
  // what the engine kept of a recordset argument reads as closed once the routine ended
  EXPECT_EQ(motor().Eval("guardado.State").toInt(), 0);
}

TEST_P(RotinaDocumentoTest, EachRunStartsFromAnEmptyOutputAndDiscardsTheEarlierCode) {
  layout(Documento::Consignacao, "Sub ImpconMat(texto, rs)\n  texto = \"primeiro\"\nEnd Sub\n"
                                 "Sub Antigo()\nEnd Sub");
  imprime(Documento::Consignacao);
  layout(Documento::Consignacao, "Sub ImpconMat(texto, rs)\nEnd Sub");
  imprime(Documento::Consignacao);
  EXPECT_EQ(impresso(), "primeiro");  // the second, empty document printed nothing again
  EXPECT_TRUE(varTextoLayout.isNull() || vb::CStr(varTextoLayout).isEmpty());
  EXPECT_EQ(motor().ParameterCount("Antigo"), -1);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(RotinaDocumentoTest, ALayoutSavedInTheOldCodePageOrInUtf8ReadsTheSame) {
  const QString codigo = "Sub ImpconMat(texto, rs)\n  texto = \"Promissória nº 1\"\nEnd Sub";
  const QString cp1252 = arquivo("antigo.sc$", vb::toCp1252(codigo));
  const QString utf8 = arquivo("novo.sc$", "\xEF\xBB\xBF" + codigo.toUtf8());
  EXPECT_EQ(ImpPedOrc::LeLayout(cp1252), codigo);
  EXPECT_EQ(ImpPedOrc::LeLayout(utf8), codigo);
  EXPECT_EQ(ImpPedOrc::LeLayout(arquivo("puro.sc$", codigo.toUtf8())), codigo);
}

TEST_P(RotinaDocumentoTest, TheTerminalExportGetsItsTextAsItIsAndTheReportRows) {
  cnnBanco.Execute("create table pos_teste (id integer primary key, rec_docto varchar(20), parc_valor numeric(12,2))");
  cnnBanco.Execute("insert into pos_teste (id, rec_docto, parc_valor) values (1, '0000001200001', 10.5)");
  cnnBanco.Execute("insert into pos_teste (id, rec_docto, parc_valor) values (2, '0000001200002', 7)");
  const QString caminho = arquivo("pos12.sc$", "Sub ImpPOMat(texto, rs)\r\n"
                                               "  Do While Not rs.EOF\r\n"
                                               "    texto = texto & Mid(rs(\"rec_docto\"), 9) & \";\" & "
                                               "FormatNumber(rs(\"parc_valor\"), 2) & vbCrLf\r\n"
                                               "    rs.MoveNext\r\n"
                                               "  Loop\r\n"
                                               "End Sub\r\n");
  db::Recordset rs;
  ASSERT_TRUE(FuncoesDiv::abretabela(rs, "select * from pos_teste order by id", cnnBanco, 1));
  QVariantList args{QStringLiteral("anterior\r\n"), script::RecordsetObject::wrap(rs)};
  ImpPedOrc::ExecutaLayout(motor(), caminho, "ImpPOMat", args, false);
  EXPECT_EQ(args[0].toString(), "anterior\r\n00001;10,50\r\n00002;7,00\r\n");
  EXPECT_TRUE(rs.Eof());
}

// ---- ends before the layout runs

TEST_P(RotinaDocumentoTest, AMissingLayoutShowsTheDocumentsMessageAndContactsNoPrinter) {
  const struct {
    Documento d;
    const char* texto;
  } casos[] = {
      {Documento::Pedido, "O arquivo de script para impressão de pedido não está no local informado na parametrização!"},
      {Documento::Comprovante, "O arquivo de script para impressão de pedido não está no local informado na parametrização!"},
      {Documento::Promissorias,
       "O arquivo de script para impressão das notas promissórias não está no local informado na parametrização!"},
      {Documento::Consignacao,
       "O arquivo de script para impressão da consignação não está no local informado na parametrização!"},
      {Documento::Entrega,
       "O arquivo de script para impressão do protocolo de entrega não está no local informado na parametrização!"},
  };
  for (const auto& c : casos) {
    for (const QString& caminho : {root->file("dados/nao_existe.sc$"), QStringLiteral(""), root->file("dados")}) {
      QDir().mkpath(root->file("dados"));
      msgs().reset();
      consultou = false;
      parametro(ImpPedOrc::Dados(c.d).parametro.codigo(), caminho);
      msgs().answer(ui::OK);
      imprime(c.d);
      ASSERT_EQ(msgs().shown.size(), 1) << c.texto;
      EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.texto));
      EXPECT_EQ(msgs().shown[0].style, 16);
      EXPECT_EQ(msgs().shown[0].title, "Erro");
      EXPECT_FALSE(consultou);
    }
  }
  EXPECT_FALSE(impressoraUsada());
  EXPECT_FALSE(status.contains("Conectando com impressora..."));
}

TEST_P(RotinaDocumentoTest, AMissingParameterRowIsReportedByTheParameterReadAndCountsAsMissing) {
  msgs().answer(ui::OK);
  msgs().answer(ui::OK);
  imprime(Documento::Pedido);
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].title, "Erro de parametrização");
  EXPECT_EQ(msgs().shown[1].text.left(34), "O arquivo de script para impressão");
}

TEST_P(RotinaDocumentoTest, APrinterTheSpoolerDoesNotKnowIsRefusedBeforeAnyQuery) {
  for (Documento d : {Documento::Pedido, Documento::Consignacao, Documento::Entrega}) {
    layout(d, "Sub X()\nEnd Sub");
    msgs().reset();
    status.clear();
    consultou = false;
    msgs().answer(ui::OK);
    QVariantList nenhum;
    imprime(d, nenhum, "Impressora que não existe");
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, "Erro na impressora, verifique.");
    EXPECT_EQ(msgs().shown[0].style, 16);
    EXPECT_EQ(msgs().shown[0].title, d == Documento::Entrega ? "Erro" : "Impressão direta");
    EXPECT_FALSE(consultou);
    EXPECT_EQ(status.value(status.size() - 1), statusPadrao());
  }
}

TEST_P(RotinaDocumentoTest, ThePrinterNameIsTheSpoolersWhateverItsCase) {
  EXPECT_TRUE(ImpPedOrc::ImprimeDireto::Abre("MATRICIAL"));
  EXPECT_EQ(ImpPedOrc::ImprimeDireto::Impressora(), layouttest::kImpressora);
  ImpPedOrc::ImprimeDireto::Documento("teste", QStringLiteral("x"));
  ImpPedOrc::ImprimeDireto::Fecha();
  EXPECT_EQ(impresso(), "x");
  EXPECT_EQ(errorNumberOf([] { ImpPedOrc::ImprimeDireto::Documento("teste", QStringLiteral("y")); }),
            print::ErrPrinter);
}

TEST_P(RotinaDocumentoTest, ADocumentThatIsNotFoundEndsQuietlyWithThePrinterClosed) {
  layout(Documento::Consignacao, "Sub ImpconMat(texto, rs)\n  texto = \"x\"\nEnd Sub");
  QVariantList nenhum;
  imprime(Documento::Consignacao, nenhum, layouttest::kImpressora, {}, false);
  EXPECT_TRUE(msgs().shown.isEmpty());
  EXPECT_FALSE(impressoraUsada());
  EXPECT_FALSE(ImpPedOrc::ImprimeDireto::Aberta());
  EXPECT_EQ(status.value(status.size() - 1), statusPadrao());
}

// ---- the error trap

struct FalhaDoLayout {
  const char* nome;
  const char* codigo;
  const char* descricao;
  int linha;
  int coluna;
};

const FalhaDoLayout kFalhas[] = {
    {"ProcedureMissing", "Sub ImpPOMatX(texto, rs)\nEnd Sub", "Sub ou Function não definida: 'ImpconMat'", 0, 0},
    {"OtherNumberOfArguments", "\n  Sub ImpconMat(texto)\nEnd Sub",
     "Número de argumentos incorreto ou atribuição de propriedade inválida: 'ImpconMat'", 2, 7},
    {"SyntaxErrorOnLine12",
     "' 1\n' 2\n' 3\n' 4\n' 5\n' 6\n' 7\n' 8\n' 9\n' 10\nSub ImpconMat(texto, rs)\n  texto = (1 + \nEnd Sub",
     "Expressão esperada", 12, 16},
    {"FailureInsideTheLayout", "Sub ImpconMat(texto, rs)\n  Dim x\n  x = 1 / 0\nEnd Sub", "Divisão por zero", 3, 3},
    {"ColumnThatIsNotThere", "Sub ImpconMat(texto, rs)\n  texto = rs(\"nao_existe\")\nEnd Sub",
     "O item não foi encontrado na coleção: nao_existe", 2, 3},
    {"RunAwayLoopStoppedByTheTimeOut", "Sub ImpconMat(texto, rs)\n  Do\n    texto = \"x\"\n  Loop\nEnd Sub",
     "Tempo limite de execução do script esgotado", 2, 3},
    {"NullText", "Sub ImpconMat(texto, rs)\n  texto = Null\nEnd Sub", "Uso inválido de Null", 0, 0},
    {"TextDoublingStoppedInTime", "Sub ImpconMat(texto, rs)\n  texto = \"x\"\n  Do\n    texto = texto & texto\n  Loop\nEnd Sub",
     "Tempo limite de execução do script esgotado", 4, 5},
    {"TextPastTheMemoryCeiling",
     "Sub ImpconMat(texto, rs)\n  texto = String(30000, \"a\")\n  texto = Replace(texto, \"a\", texto)\nEnd Sub",
     "Memória insuficiente", 3, 3},
};

TEST_P(RotinaDocumentoTest, TheErrorTrapLogsClosesAndShowsTheEnginesPlace) {
  EXPECT_EQ(motor().Timeout(), 10000);
  for (const FalhaDoLayout& f : kFalhas) {
    SCOPED_TRACE(f.nome);
    relogio().advance(1000);  // a log entry of its own
    layout(Documento::Consignacao, QString::fromUtf8(f.codigo));
    msgs().reset();
    status.clear();
    // the fake clock moves a second at every time-out check
    motor().SetCheckHook([this] { relogio().advance(1000); });
    msgs().answer(ui::OK);
    imprime(Documento::Consignacao);
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, trap(QString::fromUtf8(f.descricao), f.linha, f.coluna));
    EXPECT_EQ(msgs().shown[0].style, 64);
    EXPECT_EQ(msgs().shown[0].title, "Impressão Matricial");
    EXPECT_FALSE(ImpPedOrc::ImprimeDireto::Aberta());
    EXPECT_EQ(status.value(status.size() - 1), statusPadrao());
    EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
    EXPECT_FALSE(impressoraUsada());
  }
  EXPECT_EQ(logErros().count("VeskVendas.imppedord.imppomat"), int(std::size(kFalhas)));
  EXPECT_TRUE(logErros().contains("VeskVendas.imppedord.imppomat 11: "));
}

TEST_P(RotinaDocumentoTest, TheTrapCatchesFailuresOutsideTheLayoutWithoutAStalePlace) {
  // a layout failure first, so that the engine holds a place of its own
  layout(Documento::Pedido, "Sub ImpPOMat(texto, rs)\n  texto = 1 / 0\nEnd Sub");
  msgs().answer(ui::OK);
  imprime(Documento::Pedido);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.endsWith("Linha: 2 Coluna: 3"));

  struct Caso {
    const char* nome;
    std::function<void(ImpPedOrc::RotinaDocumento&)> preenche;
    QString descricao;
  };
  const QString semArquivo = root->file("dados/comprov_corvane.sc$");
  const Caso casos[] = {
      {"DatabaseFailure", [](ImpPedOrc::RotinaDocumento&) { cnnBanco.Execute("select * from tabela_que_nao_existe"); },
       ""},
      {"LayoutFileGone", [&](ImpPedOrc::RotinaDocumento& r) { r.setCaminho(semArquivo); },
       "Arquivo não encontrado: " + semArquivo},
      {"WindowWithoutEngine", [](ImpPedOrc::RotinaDocumento&) { objFormAtivo = nullptr; },
       script::errorText(script::ErrObjectNotSet)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    objFormAtivo = janela.get();
    msgs().reset();
    msgs().answer(ui::OK);
    QVariantList nenhum;
    imprime(Documento::Pedido, nenhum, layouttest::kImpressora, c.preenche);
    ASSERT_EQ(msgs().shown.size(), 1);
    const QString& texto = msgs().shown[0].text;
    EXPECT_TRUE(texto.startsWith(kAvisoTrap + QChar(13))) << texto.toStdString();
    if (!c.descricao.isEmpty()) { EXPECT_EQ(texto, trap(c.descricao, 0, 0)); }
    EXPECT_TRUE(texto.endsWith(QChar(13) + QStringLiteral("Linha: 0 Coluna: 0"))) << texto.toStdString();
    EXPECT_FALSE(ImpPedOrc::ImprimeDireto::Aberta());
  }
  // a window that owns no engine
  QWidget semMotor;
  objFormAtivo = &semMotor;
  msgs().reset();
  msgs().answer(ui::OK);
  imprime(Documento::Pedido);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, trap(script::errorText(script::ErrNoSuchMember), 0, 0));
  objFormAtivo = nullptr;
  EXPECT_FALSE(impressoraUsada());
}

TEST_P(RotinaDocumentoTest, TheDeliveryProtocolHandsItsFailureToTheCallerWithThePrinterClosed) {
  layout(Documento::Entrega, "Sub ImpProtEnt(texto, rs)\n  texto = 1 / 0\nEnd Sub");
  int numero = 0;
  try {
    imprime(Documento::Entrega);
  } catch (const vb::Error& e) {
    numero = e.number();
  }
  EXPECT_EQ(numero, 11);
  EXPECT_TRUE(msgs().shown.isEmpty());
  EXPECT_FALSE(ImpPedOrc::ImprimeDireto::Aberta());
  EXPECT_EQ(status.value(status.size() - 1), statusPadrao());
  EXPECT_TRUE(logErros().isEmpty());
  EXPECT_FALSE(impressoraUsada());
}

VESK_DB_SUITE(RotinaDocumentoTest);

}  // namespace
