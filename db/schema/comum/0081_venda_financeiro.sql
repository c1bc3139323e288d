-- The money side of a recorded sale: its instalments, receivable titles with their
-- instalments, settlements and split by chart account, and the cash movement with its
-- split, species and cheques. Tables whose key changes are rebuilt keeping their rows; the
-- rows carried over get a key of their own where they held none (their old id).

-- The instalment plan of an order.
alter table pedidos_parcelas add column parc_vencto timestamp;
alter table pedidos_parcelas add column parc_valor numeric(19,4);
alter table pedidos_parcelas add column parc_condicao varchar(9);

-- Receivable titles: what the sale writes on them; the reversal finds them by order.
alter table receber add column rec_data timestamp;
alter table receber add column rec_valprin numeric(19,4);
alter table receber add column rec_valorcp numeric(19,4);
alter table receber add column login_id varchar(30);
alter table receber add column dat_alteracao timestamp;
alter table receber add column est_codigo smallint;
alter table receber add column ped_numero integer;
alter table receber add column ped_compl varchar(20);
create index receber_pedido on receber (emp_codigo, est_codigo, ped_numero, ped_compl);

-- Movements of a receivable instalment (a settlement "-"); an instalment may be settled in
-- several movements, so the rows carry a surrogate id.
create table receber_movto (
  id            {{AUTO_ID}},
  emp_codigo    smallint    not null,
  rec_docto     varchar(20) not null,
  rd_parcela    smallint,
  rm_operacao   varchar(1),
  rm_data       timestamp,
  rm_valor      numeric(19,4),
  rm_historico  varchar(60),
  rm_tipo_pagto smallint,
  login_id      varchar(30),
  movto_seq     integer,
  ban_cc        varchar(15),
  odc_num       integer
);
create index receber_movto_titulo on receber_movto (emp_codigo, rec_docto);

-- A title's split by chart account and cost centre: exactly these six columns, in this order.
create table receber_ccusto_nova (
  emp_codigo smallint      not null,
  rec_docto  varchar(20)   not null,
  rcc_seq    integer       not null,
  pc_codigo  numeric(19,0),
  cc_num     numeric(19,0),
  rcc_valor  numeric(19,4),
  primary key (emp_codigo, rec_docto, rcc_seq)
);
insert into receber_ccusto_nova (emp_codigo, rec_docto, rcc_seq, pc_codigo, cc_num)
  select coalesce(emp_codigo, 0), '', id, pc_codigo, cc_num from receber_ccusto;
drop table receber_ccusto;
alter table receber_ccusto_nova rename to receber_ccusto;

-- The financial movement header: one per company, day, user and sequence.
create table mov_finan_nova (
  emp_codigo    smallint    not null,
  movto_data    timestamp   not null,
  login_id      varchar(30) not null,
  movto_seq     integer     not null,
  movto_tipo    smallint,
  dat_alteracao timestamp,
  primary key (emp_codigo, movto_data, login_id, movto_seq)
);
insert into mov_finan_nova (emp_codigo, movto_data, login_id, movto_seq)
  select coalesce(emp_codigo, 0), '1900-01-01 00:00:00', '', id from mov_finan;
drop table mov_finan;
alter table mov_finan_nova rename to mov_finan;

-- The cash-drawer movement: one per company, user and stamp (the stamp is unique per
-- company and user; the sale moves it on by a second while it is taken).
create table mov_caixa_nova (
  emp_codigo    smallint      not null,
  login_id      varchar(30)   not null,
  cx_data       timestamp     not null,
  odc_num       integer,
  odc_classe    varchar(1),
  cx_valor      numeric(19,4),
  ban_cc        varchar(15),
  ban_seq       integer,
  movto_seq     integer,
  dat_alteracao timestamp,
  primary key (emp_codigo, login_id, cx_data)
);
insert into mov_caixa_nova (emp_codigo, login_id, cx_data, odc_num)
  select coalesce(emp_codigo, 0), '#' || cast(id as varchar(20)), '1900-01-01 00:00:00', odc_num from mov_caixa;
drop table mov_caixa;
alter table mov_caixa_nova rename to mov_caixa;
create index mov_caixa_operacao on mov_caixa (odc_num);

-- The cash movement's split by chart account and cost centre.
create table mov_caixa_cc_nova (
  emp_codigo smallint      not null,
  cx_data    timestamp     not null,
  login_id   varchar(30)   not null,
  cx_seq     integer       not null,
  pc_codigo  numeric(19,0),
  cc_num     numeric(19,0),
  cxcc_valor numeric(19,4),
  historico  varchar(50),
  primary key (emp_codigo, login_id, cx_data, cx_seq)
);
insert into mov_caixa_cc_nova (emp_codigo, cx_data, login_id, cx_seq, pc_codigo, cc_num)
  select coalesce(emp_codigo, 0), '1900-01-01 00:00:00', '', id, pc_codigo, cc_num from mov_caixa_cc;
drop table mov_caixa_cc;
alter table mov_caixa_cc_nova rename to mov_caixa_cc;

-- The cash movement's split by payment species, with the change given back.
alter table mov_caixa_esp add column emp_codigo smallint;
alter table mov_caixa_esp add column cx_data timestamp;
alter table mov_caixa_esp add column login_id varchar(30);
alter table mov_caixa_esp add column esp_valor numeric(19,4);
create index mov_caixa_esp_movimento on mov_caixa_esp (emp_codigo, login_id, cx_data);

-- The cheques received with a sale.
alter table cheques add column rec_docto varchar(20);
alter table cheques add column rd_parcela smallint;
alter table cheques add column chq_baixa timestamp;
alter table cheques add column login_id varchar(30);
alter table cheques add column movto_seq integer;
alter table cheques add column col_codigo integer;
create index cheques_titulo on cheques (emp_codigo, rec_docto);
