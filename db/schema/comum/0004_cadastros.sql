-- The master-data registers and the tables their deletion rules probe. Only the columns
-- the rules and the registers name are defined here; the subsystems that own a table add
-- theirs. Tables whose key the system does not give carry a surrogate id.

-- Columns of existing tables that the rules compare.
alter table empresa add column emp_cgc varchar(18);
alter table produtos_detalhe add column dep_codigo integer;
alter table produtos_detalhe add column clas_codigo integer;
alter table produtos_detalhe add column sub_codigo integer;
alter table produtos_detalhe add column col_codigo integer;
alter table produtos_detalhe add column fab_codigo integer;
alter table pedidos add column tab_codigo integer;
alter table pedidos add column cpr_num integer;
alter table pedidos add column col_codigo integer;
alter table pedidos add column ped_natoper varchar(10);
alter table pedidos add column ped_nocomp varchar(10);
alter table entrada add column emp_codigo smallint;
alter table entrada add column est_codigo smallint;
alter table entrada add column ent_ccontoutras numeric(19,0);
alter table entrada add column no_codigo varchar(10);
alter table entrada add column no_comp varchar(10);
alter table entrada add column tip_codigo integer;
alter table entrada add column pag_comprador integer;
alter table nf_diversas add column est_codigo smallint;
alter table nf_diversas add column nfd_natoper varchar(10);
alter table nf_diversas add column nfd_nocomp varchar(10);
alter table pagar add column emp_codigo smallint;
alter table pagar add column tip_codigo integer;
alter table pagar add column pag_comprador integer;
alter table receber add column rec_condpag integer;
alter table receber add column rec_vendedor integer;
alter table clifor_fat add column cpr_num integer;
alter table clifor_fat add column cpr_numcompra integer;
alter table clifor_fat add column col_codigo integer;
alter table clifor_fat add column com_codigo integer;
alter table clifor_fat add column conv_docto varchar(18);
alter table clifor add column gru_codigo integer;
alter table clifor add column con_codigo integer;

-- Product classification registers of a company.
create table departamentos (
  emp_codigo smallint not null,
  dep_codigo integer not null,
  dep_descr varchar(60),
  dep_desabilitado varchar(1),
  primary key (emp_codigo, dep_codigo)
);

create table classes (
  emp_codigo smallint not null,
  clas_codigo integer not null,
  clas_descr varchar(60),
  clas_desabilitado varchar(1),
  primary key (emp_codigo, clas_codigo)
);

create table subclasses (
  emp_codigo smallint not null,
  sub_codigo integer not null,
  sub_descr varchar(60),
  sub_desabilitado varchar(1),
  primary key (emp_codigo, sub_codigo)
);

create table colecao (
  emp_codigo smallint not null,
  col_codigo integer not null,
  col_descr varchar(60),
  col_desabilitado varchar(1),
  primary key (emp_codigo, col_codigo)
);

create table especificacoes (
  emp_codigo smallint not null,
  esp_codigo integer not null,
  esp_descricao varchar(60),
  esp_desabilitado varchar(1),
  primary key (emp_codigo, esp_codigo)
);

create table fabricantes (
  emp_codigo smallint not null,
  fab_codigo integer not null,
  fab_descricao varchar(60),
  fab_desabilitado varchar(1),
  primary key (emp_codigo, fab_codigo)
);

create table principio_ativo (
  emp_codigo smallint not null,
  pri_codigo integer not null,
  pri_descricao varchar(130),
  pri_desabilitado varchar(1),
  primary key (emp_codigo, pri_codigo)
);

-- Products, price tables and prices.
create table produtos (
  prod_codigo varchar(20) not null,
  prod_descr varchar(60),
  esp_codigo integer,
  pri_codigo integer,
  primary key (prod_codigo)
);

create table tab_precos (
  emp_codigo smallint not null,
  tab_codigo integer not null,
  tab_descr varchar(60),
  primary key (emp_codigo, tab_codigo)
);

create table precos (
  emp_codigo smallint not null,
  est_codigo smallint not null,
  prod_codigo varchar(20) not null,
  tab_codigo integer not null,
  pre_valor numeric(19,4) default 0,
  primary key (emp_codigo, est_codigo, prod_codigo, tab_codigo)
);

-- What goes with a product: its composition, suppliers' codes, offers, continuous use
-- by customers and certifications.
create table produtos_compostos (
  prod_codigo varchar(20) not null,
  pc_codigo varchar(20) not null,
  primary key (prod_codigo, pc_codigo)
);

create table produtos_fornec (
  prod_codigo varchar(20) not null,
  cf_docto varchar(18) not null,
  forn_codigo varchar(20),
  primary key (prod_codigo, cf_docto)
);

create table produtos_oferecer (
  prod_codigo varchar(20) not null,
  prod_oferecer varchar(20) not null,
  primary key (prod_codigo, prod_oferecer)
);

create table clientes_continuo (
  cf_docto varchar(18) not null,
  prod_codigo varchar(20) not null,
  cont_qtde_dia numeric(19,4),
  cont_qtde_compra numeric(19,4),
  cont_dt_compra timestamp,
  cont_dt_proxima timestamp,
  primary key (cf_docto, prod_codigo)
);

create table cert_detalhe (
  id {{AUTO_ID}},
  prod_codigo varchar(20)
);

-- Documents and taxes that name products, natures of operation and accounts.
create table entrada_itens (
  id {{AUTO_ID}},
  emp_codigo smallint,
  prod_codigo varchar(20),
  pc_codigo numeric(19,0),
  cc_codigo numeric(19,0),
  no_codigo varchar(10),
  no_comp varchar(10)
);

create table nf_diversas_itens (
  id {{AUTO_ID}},
  emp_codigo smallint,
  prod_codigo varchar(20)
);

create table impostos (
  id {{AUTO_ID}},
  emp_codigo smallint,
  est_codigo smallint,
  prod_codigo varchar(20),
  imp_clasfiscal varchar(20)
);

-- Commission rates of a collaborator.
create table comissoes (
  emp_codigo smallint not null,
  col_codigo integer not null,
  dep_codigo integer not null,
  tab_codigo integer not null,
  cpr_num integer not null,
  primary key (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num)
);

-- Company registers: staff, cost centres, accounts, fiscal classes, natures of operation,
-- payment conditions and agreements.
create table colaboradores (
  emp_codigo smallint not null,
  col_codigo integer not null,
  col_nome varchar(60),
  col_status varchar(1),
  primary key (emp_codigo, col_codigo)
);

create table ccusto (
  emp_codigo smallint not null,
  cc_codigo numeric(19,0) not null,
  cc_descr varchar(60),
  primary key (emp_codigo, cc_codigo)
);

create table plano_contas (
  emp_codigo smallint not null,
  pc_codigo numeric(19,0) not null,
  pc_descr varchar(60),
  primary key (emp_codigo, pc_codigo)
);

create table clasfiscal (
  emp_codigo smallint not null,
  cf_codigo varchar(20) not null,
  primary key (emp_codigo, cf_codigo)
);

create table nat_operacao (
  emp_codigo smallint not null,
  no_codigo varchar(10) not null,
  no_comp varchar(10) not null,
  primary key (emp_codigo, no_codigo, no_comp)
);

create table cond_pagto (
  emp_codigo smallint not null,
  cpr_num integer not null,
  primary key (emp_codigo, cpr_num)
);

create table cond_pagto_prazos (
  id {{AUTO_ID}},
  emp_codigo smallint,
  cpr_num integer
);

create table convenios (
  emp_codigo smallint not null,
  conv_docto varchar(18) not null,
  primary key (emp_codigo, conv_docto)
);

-- Rows of other programs that keep a company, an establishment or a register row in use.
create table bancos (
  id {{AUTO_ID}},
  emp_codigo smallint,
  pc_codigo numeric(19,0)
);

create table cheques (
  id {{AUTO_ID}},
  emp_codigo smallint
);

create table motoristas (
  id {{AUTO_ID}},
  emp_codigo smallint
);

create table mov_caixa (
  id {{AUTO_ID}},
  emp_codigo smallint,
  odc_num integer
);

create table mov_bancos (
  id {{AUTO_ID}},
  emp_codigo smallint,
  odc_num integer
);

create table mov_finan (
  id {{AUTO_ID}},
  emp_codigo smallint
);

create table parbol (
  id {{AUTO_ID}},
  emp_codigo smallint
);

create table parcheque (
  id {{AUTO_ID}},
  emp_codigo smallint
);

create table rotas (
  id {{AUTO_ID}},
  emp_codigo smallint
);

create table veiculos (
  id {{AUTO_ID}},
  emp_codigo smallint
);

create table certificacoes (
  id {{AUTO_ID}},
  emp_codigo smallint,
  est_codigo smallint
);

create table classescompras (
  id {{AUTO_ID}},
  emp_codigo smallint,
  est_codigo smallint
);

create table feriados (
  id {{AUTO_ID}},
  emp_codigo smallint,
  est_codigo smallint
);

create table mov_bancos_cc (
  id {{AUTO_ID}},
  emp_codigo smallint,
  pc_codigo numeric(19,0),
  cc_num numeric(19,0)
);

create table mov_caixa_cc (
  id {{AUTO_ID}},
  emp_codigo smallint,
  pc_codigo numeric(19,0),
  cc_num numeric(19,0)
);

create table pagar_ccusto (
  id {{AUTO_ID}},
  emp_codigo smallint,
  pc_codigo numeric(19,0),
  cc_num numeric(19,0)
);

create table receber_ccusto (
  id {{AUTO_ID}},
  emp_codigo smallint,
  pc_codigo numeric(19,0),
  cc_num numeric(19,0)
);

create table mov_caixa_esp (
  id {{AUTO_ID}},
  esp_codigo integer
);

-- Registers that belong to no company.
create table operacoes_dc (
  odc_num integer not null,
  odc_tipo varchar(1) not null,
  odc_descr varchar(60),
  primary key (odc_num, odc_tipo)
);

create table tipo_docto (
  tip_codigo integer not null,
  tip_descr varchar(60),
  primary key (tip_codigo)
);

create table tipo_manutencao (
  man_codigo integer not null,
  man_descr varchar(60),
  primary key (man_codigo)
);

create table especies (
  esp_codigo integer not null,
  esp_descr varchar(60),
  primary key (esp_codigo)
);

create table grupo (
  gru_codigo integer not null,
  gru_descr varchar(60),
  primary key (gru_codigo)
);

create table conveniadas (
  con_codigo integer not null,
  con_nome varchar(60),
  primary key (con_codigo)
);

create table medicos (
  med_codigo integer not null,
  med_nome varchar(60),
  primary key (med_codigo)
);
