// What the family gives every company, fiscal and financial register: include, refusals,
// update, search, deletion through the member's rule, navigation, the flag's Null, the next
// code, the list design and the query window.

#include "RegistrosFixture.h"

#include "common/janelas/frmConsulta.h"
#include "common/relatorio/tests/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "db/lib/Amostra.h"
#include "platform/widgets/ListGrid.h"

#include <QTest>

using namespace registrostest;

namespace {

const QString kSemLinhas = "Não existem linhas para esta condição.";

class Membros : public RegistrosTest {};

}  // namespace

TEST_P(Membros, IncludesRefusesADuplicateAndUpdates) {
  for (const Registro& r : registrostest::Todos()) {
    SCOPED_TRACE(r.janela);
    CadastroPadrao* w = abre(r);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), r.legenda(0));
    EXPECT_EQ(w->chave->objectName(), r.caixaChave);
    EXPECT_EQ(ProtocoloBotoes::strMascaraNavegacao, "NNNN");

    digita(r, w, "5", "  novo item");
    w->Incluir();
    semMensagem();
    EXPECT_EQ(descricaoDe(r, 1, 5).toString(), "  NOVO ITEM");
    EXPECT_EQ(coluna(r, r.flag, 1, 5).toString(), "N");
    EXPECT_EQ(coluna(r, "dat_alteracao", 1, 5).toDateTime().date(), QDate(2026, 3, 10));
    EXPECT_EQ(w->windowTitle(), r.legenda(1));
    EXPECT_TRUE(w->chave->text().isEmpty());

    digita(r, w, "5", "outro");
    w->Incluir();
    esperaMensagem(r.jaCadastrado, 16, r.tituloInclusao);
    EXPECT_EQ(conta(r), 1);
    EXPECT_EQ(w->descricao->text(), "outro");

    w->Primeiro();
    EXPECT_EQ(w->chave->text(), "5");
    EXPECT_EQ(w->descricao->text(), "  NOVO ITEM");
    EXPECT_EQ(w->windowTitle(), r.legenda(1, true));
    alteraEMarca(r, w);

    w->Limpar();
    digita(r, w, "9", "nenhum");
    w->Atualiza();
    esperaMensagem(r.naoCadastrado, 16, r.tituloAtualiza);

    QStringList semChave = {QString()};
    if (!r.texto) semChave << "0";
    for (const QString& k : semChave) {
      digita(r, w, k, "x");
      w->Incluir();
      esperaMensagem(r.faltaChave, 64, "Consistência");
    }
    digita(r, w, "3", "   ");
    w->Atualiza();
    esperaMensagem(r.faltaDescricao, 64, "Consistência");
    EXPECT_EQ(conta(r), 1);
    fecha(w);
  }
}

TEST_P(Membros, SearchesByDescriptionAndKey) {
  for (const Registro& r : registrostest::Todos()) {
    SCOPED_TRACE(r.janela);
    linha(r, 1, 1, "ALFA");
    linha(r, 1, 2, "BETA");
    linha(r, 1, 3, "ALFABETO");
    if (r.empresa) linha(r, 2, 4, "ALFA");
    CadastroPadrao* w = abre(r);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->adoRSCadastro.RecordCount(), 3);

    w->Limpar();
    w->descricao->setText("alfa");
    w->Procurar();
    semMensagem();
    EXPECT_EQ(w->adoRSCadastro.RecordCount(), 2);
    EXPECT_EQ(w->chave->text(), "1");

    w->Limpar();
    w->descricao->setText("zzz");
    w->Procurar();
    esperaMensagem(kSemLinhas, 64, r.tituloProcura);
    EXPECT_EQ(w->windowTitle(), r.legenda(0, true));
    EXPECT_EQ(w->descricao->text(), "zzz");
    EXPECT_EQ(ProtocoloBotoes::strMascaraNavegacao, "NNNN");

    w->Limpar();
    w->Procurar();
    EXPECT_EQ(w->adoRSCadastro.RecordCount(), 3);

    procuraPelaChave(w);
    fecha(w);
    limpaTabelas(r);
  }
}

TEST_P(Membros, DeletesThroughItsRuleAndRefusesARowInUse) {
  for (const Registro& r : registrostest::Todos()) {
    SCOPED_TRACE(r.janela);
    linha(r, 1, 5, "CINCO");
    linha(r, 1, 6, "SEIS");
    if (*r.referencia) cnnBanco.Execute(r.referencia);
    CadastroPadrao* w = abre(r);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->chave->text(), "5");

    msgs().answer(ui::No);
    w->Excluir();
    esperaMensagem(r.pergunta, 292, r.tituloExclusao);
    EXPECT_EQ(conta(r), 2);

    if (*r.referencia) {
      ASSERT_NO_FATAL_FAILURE(excluiEmUso(w, r.recusa));
      EXPECT_EQ(msgs().shown[1].style, 48);
      msgs().shown.clear();
      EXPECT_EQ(conta(r), 2);
      EXPECT_EQ(w->chave->text(), "5");
      limpaReferencia(r);
    }
    msgs().answer(ui::Yes);
    w->Excluir();
    esperaMensagem(r.pergunta, 292, r.tituloExclusao);
    EXPECT_TRUE(descricaoDe(r, 1, 5).isNull());
    EXPECT_EQ(w->chave->text(), "6");

    excluiAUltima(r, w);
    EXPECT_EQ(ProtocoloBotoes::strMascaraNavegacao, "NNNN");
    fecha(w);
  }
}

TEST_P(Membros, TheMovesAndTheirNavigationMasks) {
  for (const Registro& r : registrostest::Todos()) {
    SCOPED_TRACE(r.janela);
    CadastroPadrao* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrePercorrendo(r, w));
    fecha(w);
    limpaTabelas(r);
  }
}

TEST_P(Membros, ANullFlagShowsAsTheMemberSaysAndIsWrittenBackAsShown) {
  for (const Registro& r : registrostest::Todos()) {
    SCOPED_TRACE(r.janela);
    linha(r, 1, 1, "NULO", vb::Null());
    linha(r, 1, 2, "OUTRA LETRA", "X");
    CadastroPadrao* w = abre(r);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->chkDesab->checkState(), r.nuloMarcado ? Qt::Checked : Qt::Unchecked);
    r.preenche(w);
    w->Atualiza();
    semMensagem();
    EXPECT_EQ(coluna(r, r.flag, 1, 1).toString(), r.nuloMarcado ? "S" : "N");
    w->Proximo();
    EXPECT_EQ(w->chkDesab->checkState(), Qt::Checked);  // anything but "N"
    fecha(w);
    limpaTabelas(r);
  }
}

TEST_P(Membros, F5AndADoubleClickProposeTheNextCodeOfTheScope) {
  for (const Registro& r : registrostest::Todos()) {
    SCOPED_TRACE(r.janela);
    CadastroPadrao* w = abre(r);
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->chave, Qt::Key_F5);
    EXPECT_EQ(w->chave->text(), r.texto ? "" : "1");  // a typed text key proposes nothing
    fecha(w);
    if (r.texto) continue;

    linha(r, 1, 1, "A");
    linha(r, 1, 2, "B");
    linha(r, 1, 7, "C");
    if (r.empresa) linha(r, 2, 50, "OUTRA EMPRESA");
    w = abre(r);
    propoeProximo(w, "8");
    fecha(w);
    limpaTabelas(r);
  }
}

TEST_P(Membros, PrintsTheWindowsRowsAndOpensTheQueryWindowOnTheShippedLayout) {
  relatoriotest::Janelas janelas;
  Amostra::PreparaRaiz(root->parent());
  strPastaLayouts = root->file("layouts") + "/";
  for (const Registro& r : registrostest::Todos()) {
    SCOPED_TRACE(r.janela);
    linha(r, 1, 1, "PRIMEIRO");
    linha(r, 1, 2, vb::Null());
    linha(r, 1, 3, "TERCEIRO");
    if (r.empresa) linha(r, 2, 4, "OUTRA EMPRESA");
    CadastroPadrao* w = abre(r);
    ASSERT_NE(w, nullptr);
    w->Proximo();
    janelas.mostradas = 0;
    if (*r.listaTitulo) {  // the members with the family's list design
      w->Imprimir();
      semMensagem();
      ASSERT_EQ(janelas.mostradas, 1);
      ASSERT_TRUE(janelas.paginas);
      const QString texto = janelas.paginas->pageText(0);
      EXPECT_TRUE(texto.contains(QString::fromUtf8(r.listaTitulo)));
      EXPECT_TRUE(texto.contains("PRIMEIRO"));
      EXPECT_TRUE(texto.contains("TERCEIRO"));
      EXPECT_FALSE(texto.contains("OUTRA EMPRESA"));
    }
    EXPECT_EQ(w->adoRSCadastro.AbsolutePosition(), 2);

    w->Consultar();
    semMensagem();
    QPointer<frmConsulta> c = frmConsulta::Instancia();
    EXPECT_EQ(c->titulo(), QString::fromUtf8(r.consultaTitulo));
    EXPECT_GE(c->cmbColunas->count(), 3);
    c->grdConsulta->MoveToBookmark(3);
    c->grdConsulta_DblClick();
    EXPECT_EQ(w->chave->text(), "3");
    EXPECT_EQ(w->descricao->text(), "TERCEIRO");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fecha(w);
    limpaTabelas(r);
  }
}

VESK_DB_SUITE(Membros);
