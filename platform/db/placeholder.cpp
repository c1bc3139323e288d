namespace db_placeholder {}
