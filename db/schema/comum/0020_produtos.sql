-- The product master: the product and service rows, their details per establishment,
-- prices and price tables, the shelf-label spool, and the columns of the documents that
-- the product window reads (last sale, last purchases, stock movements).

-- Products and services, in the column order of the window's writer.
alter table produtos add column prod_abrev varchar(20);
alter table produtos add column prod_ref1 varchar(20);
alter table produtos add column prod_ref2 varchar(20);
alter table produtos add column prod_unidade varchar(10);
alter table produtos add column prod_pesoliq numeric(19,3) default 0;
alter table produtos add column prod_pesobruto numeric(19,3) default 0;
alter table produtos add column prod_tipo varchar(1) default 'P';
alter table produtos add column prod_calcpeso smallint default 0;
alter table produtos add column prod_validade integer default 0;
alter table produtos add column prod_descr_det varchar(2000);
alter table produtos add column dat_alteracao timestamp;
alter table produtos add column prod_classe_terap varchar(30);
alter table produtos add column prod_portaria varchar(15);
alter table produtos add column prod_abc_farma varchar(15);
alter table produtos add column prod_brasindice varchar(15);
alter table produtos add column prod_uso_continuo varchar(1);
alter table produtos add column prod_registro_ms varchar(13);
alter table produtos add column prod_controlado varchar(1);
alter table produtos add column prod_qtde_emb numeric(19,3) default 0;
alter table produtos add column prod_formula varchar(1);
alter table produtos add column prod_ca integer;
alter table produtos add column prod_tp_comp varchar(2);

-- Price tables of a company.
alter table tab_precos add column dat_alteracao timestamp;
alter table tab_precos add column tab_desabilitado varchar(1) default 'N';

-- Prices: the discount ceiling, the day of the change and the promotion.
alter table precos add column pre_desconto numeric(19,4);
alter table precos add column dat_alteracao timestamp;
alter table precos add column pre_desc_prom numeric(19,4);
alter table precos add column pre_promocao numeric(19,4);
alter table precos add column pre_ini_prom timestamp;
alter table precos add column pre_fim_prom timestamp;

-- Details per establishment (the key, the department to manufacturer codes, pc_codigo,
-- prod_estatual, dat_alteracao and the suppliers of the last purchases exist already).
alter table produtos_detalhe add column prod_locp varchar(10);
alter table produtos_detalhe add column prod_loch varchar(10);
alter table produtos_detalhe add column prod_locv varchar(10);
alter table produtos_detalhe add column prod_cusme numeric(19,4) default 0;
alter table produtos_detalhe add column prod_estini numeric(19,4) default 0;
alter table produtos_detalhe add column prod_dtestini timestamp;
alter table produtos_detalhe add column prod_estmin numeric(19,4) default 0;
alter table produtos_detalhe add column prod_ultcusme numeric(19,4) default 0;
alter table produtos_detalhe add column prod_situacao varchar(1) default 'A';
alter table produtos_detalhe add column prod_dataultcompra timestamp;
alter table produtos_detalhe add column prod_datapencompra timestamp;
alter table produtos_detalhe add column prod_dataantcompra timestamp;
alter table produtos_detalhe add column prod_valorultcompra numeric(19,4);
alter table produtos_detalhe add column prod_valorpencompra numeric(19,4);
alter table produtos_detalhe add column prod_valorantcompra numeric(19,4);
alter table produtos_detalhe add column prod_classe varchar(11);
alter table produtos_detalhe add column prod_ecf varchar(10);
alter table produtos_detalhe add column prod_cusini numeric(19,4) default 0;
alter table produtos_detalhe add column prod_estmax numeric(19,4) default 0;
alter table produtos_detalhe add column prod_un_comp varchar(10);
alter table produtos_detalhe add column prod_qtde_un_comp numeric(19,4);
alter table produtos_detalhe add column prod_comissao numeric(19,4);
alter table produtos_detalhe add column prod_precompra numeric(19,4);
alter table produtos_detalhe add column prod_margem numeric(19,4) default 0;
alter table produtos_detalhe add column prod_bloq_compra varchar(1) default 'N';
-- The fortieth column of the server's detail file: the product's state tax situation.
alter table produtos_detalhe add column prod_cst varchar(10);

-- Shelf labels waiting to be printed, one row per station and product.
create table spool_etiquetas (
  nome_estacao   varchar(50)   not null,
  prod_codigo    varchar(20)   not null,
  prod_descr     varchar(60),
  prod_abrev     varchar(20),
  prod_ref1      varchar(20),
  prod_ref2      varchar(20),
  prod_unidade   varchar(10),
  prod_pesoliq   numeric(19,3),
  prod_pesobruto numeric(19,3),
  prod_validade  integer,
  prod_qtde      numeric(19,4),
  prod_estmin    numeric(19,4),
  prod_estmax    numeric(19,4),
  tab_promocao   numeric(19,4),
  tab1           numeric(19,4),
  tab2           numeric(19,4),
  tab3           numeric(19,4),
  tab4           numeric(19,4),
  tab5           numeric(19,4),
  tab6           numeric(19,4),
  tab7           numeric(19,4),
  tab8           numeric(19,4),
  tab9           numeric(19,4),
  tab10          numeric(19,4),
  primary key (nome_estacao, prod_codigo)
);

-- Parties: the names the product window shows and the status its supplier selector reads.
alter table clifor add column cf_nome varchar(60);
alter table clifor add column cf_apelido varchar(60);
alter table clifor add column cf_status smallint;


-- Purchase classes of an establishment.
alter table classescompras add column CodigoClasse varchar(11);
alter table classescompras add column Descricao varchar(60);
alter table classescompras add column cl_desabilitado varchar(1) default 'N';

-- Orders and their lines: dates, kind and quantity.
alter table pedidos add column ped_data timestamp;
alter table pedidos add column ped_emissao timestamp;
alter table pedidos add column ped_tipo varchar(1);
alter table pedidos_itens add column item_qtde numeric(19,4) default 0;

-- Purchase entries and their lines.
alter table entrada add column ent_docto varchar(20);
alter table entrada add column ent_serie varchar(10);
alter table entrada add column ent_dtlanc timestamp;
alter table entrada_itens add column est_codigo smallint;
alter table entrada_itens add column cf_docto varchar(18);
alter table entrada_itens add column ent_docto varchar(20);
alter table entrada_itens add column ent_serie varchar(10);
alter table entrada_itens add column ent_qtdestoque numeric(19,4);
alter table entrada_itens add column ent_totitem numeric(19,4);
alter table entrada_itens add column ent_valoripi numeric(19,4);

-- Stock adjustments, filled outside the two programs.
create table ajustes_estoque (
  id             {{AUTO_ID}},
  emp_codigo     smallint,
  est_codigo     smallint,
  prod_codigo    varchar(20),
  aju_data       timestamp,
  aju_operacao   varchar(1),
  aju_quantidade numeric(19,4)
);

-- Sale adjustments (returned goods) and their lines.
create table pedidos_manut (
  id         {{AUTO_ID}},
  emp_codigo smallint,
  est_codigo smallint,
  ped_numero integer,
  ped_compl  varchar(20),
  man_data   timestamp
);

create table pedidos_manut_itens (
  id          {{AUTO_ID}},
  emp_codigo  smallint,
  est_codigo  smallint,
  ped_numero  integer,
  ped_compl   varchar(20),
  prod_codigo varchar(20),
  man_qtde    numeric(19,4)
);
